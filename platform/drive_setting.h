// The drive setting (TIMBRALE_DRIVES) is read once, on the first use of a
// DOS path. A program whose environment changes it later (a test that maps a
// drive of its own) has it read again.
#pragma once

namespace platform {

// Reads TIMBRALE_DRIVES again; the next DOS path resolves on the new map.
void ReloadDriveSetting();

} // namespace platform
