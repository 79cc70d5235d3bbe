// Forcing written bytes out of the operating system's cache onto the disk.
#pragma once

namespace nuvelo {

// Flushes the open file behind the C runtime handle `tutamac` (QFile::handle()) to the disk:
// fsync on Linux, _commit on Windows. False when the system refuses.
bool diskeIsle(int tutamac);

} // namespace nuvelo
