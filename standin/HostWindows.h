#pragma once
#include <windows.h>

#include "standin/HostServices.h"

namespace gi::standin {

// The host's windows outside the document area: the toolbar chain that holds the keyword box,
// modal windows ("_AOL_Modal" with "_AOL_Icon" children), the upload window (a child of the
// frame whose class holds "_AOL_Modal", with an "_AOL_Gauge") and the message box ("#32770"
// "America Online" with its "Button").

// "AOL Toolbar", "_AOL_Toolbar", "_AOL_Combobox", "_AOL_Gauge": plain panels that pass their
// children's notifications (HostMessages.h) on to their own parent.
bool RegisterPanelClasses(HINSTANCE instance);
HWND CreatePanel(HWND parent, const char* className);

// The keyword box: a real "Edit" under the toolbar chain; text set into it and Enter are passed
// on (kMsgTextSet, kMsgEnterPressed) up to the frame.
HWND CreateKeywordBox(HWND combobox);

// A window class whose windows record their icon presses, their enabled state and their closing
// (`host` is asked to record); "_AOL_Modal" and any upload-window class are of this kind.
bool RegisterModalClass(HINSTANCE instance, const char* className);
// A top-level modal window owned by the frame, with `icons` icons, or an upload window when
// `parent` is the frame (created last among its children) and `gauge` is set.
HWND CreateModal(HostServices& host, HWND owner, const char* className, const char* captionAnsi, int icons);
HWND CreateUploadWindow(HostServices& host, HWND frame, const char* className, const char* captionAnsi, bool gauge);

// The host's message box; the space bar on its button (or a click) dismisses it.
HWND ShowHostMessageBox(HostServices& host, HWND owner);

}  // namespace gi::standin
