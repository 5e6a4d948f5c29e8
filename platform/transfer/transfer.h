// Data that travels between programs: the system drag (XDND on X11, the
// data device on Wayland), what a window takes of a drag, and the
// desktop's clipboard. Windows offers these through OLE (an IDataObject,
// DoDragDrop, IDropTarget, OleSetClipboard); here a data object is a
// handle, and a window that accepts drops (DragAcceptFiles) is asked with
// WM_DRAGOVER and given the drop as WM_DROPFILES.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windef.h"

namespace platform {

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;

// What a drag or the clipboard offers: formats with their bytes, and files.
// The data is copied where it goes, so the caller destroys its data object
// once it has handed it on.
struct DataObject;
using HDATAOBJ = DataObject*;

// The owner hears WM_DATATAKEN with the cookie when a program reports that
// it took the data (DragReportTaken), also after the data object is gone.
HDATAOBJ CreateDataObject(HWND owner, std::uintptr_t cookie);
BOOL SetDataObjectData(HDATAOBJ data, UINT format, const std::string& bytes);
// Local paths, offered as text/uri-list: a file manager takes them.
BOOL SetDataObjectFiles(HDATAOBJ data, const std::vector<std::string>& files);
// What a paste of the data should do: DROPEFFECT_MOVE for a cut, else a
// copy (Windows' "Preferred DropEffect").
BOOL SetDataObjectEffect(HDATAOBJ data, DWORD effect);
void DestroyDataObject(HDATAOBJ data);

// Drags the data, with the icon as the image under the pointer, until the
// left button is released over a target (DRAGDROP_S_DROP, effect: what the
// target took it as) or the drag is given up with Escape or over nothing
// that takes it (DRAGDROP_S_CANCEL, effect DROPEFFECT_NONE). okEffects are
// the DROPEFFECT bits the targets may choose from; a plain drag proposes a
// move where it is allowed, Ctrl a copy. Returns at once with
// DRAGDROP_S_CANCEL when the left button is no longer held. The mouse
// capture is released first: the drag holds the pointer itself. On X11 the
// target decides after this returns, so what the target really did is
// known only from its report.
HRESULT DoDragDrop(HDATAOBJ data, HICON image, DWORD okEffects, DWORD* effect);

// Of a drop (WM_DROPFILES) or of the clipboard's content (OleGetClipboard):
// tells the program whose data object it came from that this one took it,
// as effect, which posts WM_DATATAKEN to the data object's owner there. A
// move is told once; a data object that another program made can only be
// told over the session bus. FALSE when there is nobody to tell.
BOOL DragReportTaken(HDROP drop, DWORD effect);
// Whether the drop's data is a data object of this process; then its owner
// and cookie.
BOOL DragQueryOrigin(HDROP drop, HWND* owner, std::uintptr_t* cookie);

// The data object goes on the clipboard (null: the clipboard is emptied
// when it holds this process's data). FALSE without a clipboard.
BOOL OleSetClipboard(HDATAOBJ data);
// Whether the clipboard still holds the data of that owner and cookie.
BOOL OleIsCurrentClipboard(HWND owner, std::uintptr_t cookie);
// The clipboard's content as a drop that the caller finishes (DragFinish):
// the files of text/uri-list, each registered format it offers with its
// bytes, and as effect what the program that put it there asked for. None
// when it offers neither files nor a registered format.
HDROP OleGetClipboard();
// CF_HDROP: local files.
BOOL IsClipboardFormatAvailable(UINT format);

namespace detail {

// Lets the windows that accept drops take them; once, at start-up.
void InstallDropTarget();

}  // namespace detail
}  // namespace platform
