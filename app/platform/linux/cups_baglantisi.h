// What the raw spooler and document printing on CUPS share: a connection of their own to the
// scheduler and the check that a queue takes jobs.
#pragma once

#include <cups/cups.h>

namespace nuvelo::platform {

// A connection of its own to the scheduler (httpConnect2 to cupsServer, 30 s timeout), or nullptr.
http_t* zamanlayiciyaBaglan();

// A stopped queue still takes jobs and keeps them: the clerk would believe the job printed.
bool isAlmiyor(const cups_dest_t* hedef);

} // namespace nuvelo::platform
