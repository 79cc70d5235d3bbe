// Resource identifiers of the Windows runner.
#pragma once
#define IDI_APP_ICON 101
