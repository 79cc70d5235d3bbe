// What the database keeps beside the stored tables so that the counter page's reads answer from
// indexes at any size: a per-destination summary of the shipments, a trigram index over the
// contacts' search text, two composite indexes and planner statistics. None of it is part of the
// stored format: triggers keep it in step with every write (this release's, an older one's, or a
// hand edit), and it is rebuilt from the tables whenever it is found missing or incomplete.
#pragma once

#include "core/sqlite.h"

namespace nuvelo {

// Makes whatever is missing, inside the caller's open transaction. Rebuilding the summary and the
// trigram index reads every row once (about a second per million shipments); that happens only
// the first time a file is opened by this release, or after something removed a trigger.
void okumaYardimcilariniKur(sqlite::Baglanti& baglanti);

// Gathers planner statistics when the file has none or has grown much since they were taken
// (bounded ANALYZE), else lets SQLite refresh what its own bookkeeping asks for (PRAGMA optimize).
// Failures only reach the log: statistics never stop the program.
void istatistikleriTazele(sqlite::Baglanti& baglanti);

// Whether the destination summary `varis_ozeti` is there and kept (a file of a newer release is
// opened untouched and may lack it; readers then fall back to the shipments table).
bool varisOzetiVarMi(sqlite::Baglanti& baglanti);
// Whether the trigram index `kisi_ara` over the contacts is there and kept.
bool kisiAramaIndeksiVarMi(sqlite::Baglanti& baglanti);

} // namespace nuvelo
