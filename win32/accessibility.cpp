/*
 * Exposes the calculator's main window to MSAA screen readers. ScreenReaders holds a shared Link
 * with the ReaderSource, a connected flag and the latest alert. Every Accessible it hands out
 * shares that Link, so objects a reader still holds after the ScreenReaders is destroyed answer
 * CO_E_OBJNOTCONNECTED (or fail) instead of touching the window. An Accessible with no control
 * stands for the client area: child ids 1 to N are ShownRows in stacking order, and N + 1 is the
 * alert once one was told. One with a control stands for that control's own window alone. Alert
 * and Announce raise WinEvents so readers query again; Announce keeps lit flags and a paper line
 * count between calls.
 */
#include "win32/accessibility.h"

#include <oleacc.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/utf.h"
#include "win32/accessible_object.h"
#include "window/screen_reader.h"
#include "window/shortcuts.h"
#include "window/switches.h"

namespace win32 {

using windowdef::ControlDef;
using windowdef::ReaderRole;

// This is shared by ScreenReaders and every object it made. It lives as long as the last of them.
struct ScreenReaders::Link {
  ReaderSource source;
  // Cleared by ~ScreenReaders. After that, objects must not reach the source's window.
  bool connected = true;
  std::wstring alert;  ///< the latest sentence told; empty until the first
};

namespace {

// The default-action text for controls that press: buttons and choices.
constexpr wchar_t kPress[] = L"Pressionar";

// The controls the main window's object lists, in the order the window stacks them: child id k
// is row k - 1.
const std::vector<const ControlDef*>& ShownRows() {
  // The list is built once, on the first call, and shared by all objects and by ChildId, so a
  // child id means the same control for the life of the program. Controls hidden from readers and
  // those whose role is Other are left out.
  static const std::vector<const ControlDef*> rows = [] {
    std::vector<const ControlDef*> shown;
    for (const ControlDef* def : windowdef::StackingOrder()) {
      if (windowdef::ShownToScreenReaders(*def) && windowdef::ReaderRoleOf(*def) != ReaderRole::Other) {
        shown.push_back(def);
      }
    }
    return shown;
  }();
  return rows;
}

// A null out-pointer gives E_POINTER. Empty text gives S_FALSE with a null BSTR. A failed
// allocation gives E_OUTOFMEMORY.
HRESULT Bstr(std::wstring_view text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// UTF-8 that does not convert is treated as empty, so the answer is S_FALSE.
HRESULT Bstr(std::string_view utf8, BSTR* out) { return Bstr(platform::WideFromUtf8(utf8).value_or(L""), out); }

void SetLong(VARIANT* v, long value) {
  v->vt = VT_I4;
  v->lVal = value;
}

// One MSAA object: the main window's client area with its controls as child ids, or the window
// of one control (a key, the paper) standing for that control alone.
class Accessible final : public AccessibleObject {
 public:
  Accessible(std::shared_ptr<ScreenReaders::Link> link, const ControlDef* self) : link_(std::move(link)), self_(self) {}

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    // A control's parent is a new client-area object on the same Link. The client area's parent is
    // the system's standard object for the main window.
    if (!link_->connected) return CO_E_OBJNOTCONNECTED;
    if (self_ != nullptr) {
      *parent = new Accessible(link_, nullptr);
      return S_OK;
    }
    return CreateStdAccessibleObject(Source().window(), OBJID_WINDOW, __uuidof(IDispatch),
                                     reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    *count = self_ != nullptr ? 0 : ChildCount();
    return link_->connected ? S_OK : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // The alert has no object of its own. S_FALSE tells the reader to query it through this object
    // by its id.
    if (IsAlert(child)) return S_FALSE;
    const auto element = Resolve(child);
    if (!element) return Failure();
    // a control with a window of its own answers as its window does; a drawn one is a simple
    // element of this object
    if (self_ == nullptr && *element != nullptr && Source().windowOf(**element) != nullptr) {
      *out = new Accessible(link_, *element);
      return S_OK;
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // The alert's name is the latest sentence told.
    if (IsAlert(child)) return Bstr(std::wstring_view(link_->alert), name);
    const auto element = Resolve(child);
    if (!element) return Failure();
    if (*element == nullptr) {
      // The window title is read into 64 characters. A longer title is cut short.
      wchar_t title[64] = {};
      GetWindowTextW(Source().window(), title, 64);
      return Bstr(std::wstring_view(title), name);
    }
    return Bstr(windowdef::ReaderName(**element, Caption(**element)), name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (IsAlert(child)) return Bstr(std::wstring_view(), value);
    const auto element = Resolve(child);
    if (!element) return Failure();
    if (*element == nullptr) return Bstr(std::wstring_view(), value);
    // Only displays and the paper carry a value: a display's current caption, or the paper's text.
    // Other controls and the window answer S_FALSE.
    switch (windowdef::ReaderRoleOf(**element)) {
      case ReaderRole::Text: return Bstr(Caption(**element), value);
      case ReaderRole::Paper: return Bstr(Source().paperText(), value);
      default: return Bstr(std::wstring_view(), value);
    }
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsAlert(child)) return Bstr(std::wstring_view(), description);
    const auto element = Resolve(child);
    if (!element) return Failure();
    const std::string text = *element != nullptr ? windowdef::AccessibleDescriptionOf(**element) : std::string();
    return Bstr(std::string_view(text), description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    role->vt = VT_EMPTY;
    if (IsAlert(child)) {
      SetLong(role, ROLE_SYSTEM_ALERT);
      return S_OK;
    }
    const auto element = Resolve(child);
    if (!element) return Failure();
    // The client area itself has the client role. A control's role comes from RoleOf.
    SetLong(role, *element == nullptr ? ROLE_SYSTEM_CLIENT : RoleOf(**element));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    state->vt = VT_EMPTY;
    if (IsAlert(child)) {
      SetLong(state, STATE_SYSTEM_READONLY);
      return S_OK;
    }
    const auto element = Resolve(child);
    if (!element) return Failure();
    SetLong(state, *element == nullptr ? StateOfWindow() : StateOf(**element));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return Bstr(std::wstring_view(), help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
    return Bstr(std::wstring_view(), shortcut);
  }
  // A control object reports itself only while its own window has the focus. The client object
  // reports itself when the main window has it, or the child id of the shown control whose window
  // has it, and S_FALSE otherwise.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    child->vt = VT_EMPTY;
    if (!link_->connected) return CO_E_OBJNOTCONNECTED;
    const HWND focus = GetFocus();
    if (focus == nullptr) return S_FALSE;
    if (self_ != nullptr) {
      if (Source().windowOf(*self_) != focus) return S_FALSE;
      SetLong(child, CHILDID_SELF);
      return S_OK;
    }
    if (focus == Source().window()) {
      SetLong(child, CHILDID_SELF);
      return S_OK;
    }
    for (const ControlDef* def : ShownRows()) {
      if (Source().windowOf(*def) == focus) {
        SetLong(child, ScreenReaders::ChildId(*def));
        return S_OK;
      }
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (IsAlert(child)) return Bstr(std::wstring_view(), action);
    const auto element = Resolve(child);
    if (!element) return Failure();
    return Bstr(*element != nullptr && Presses(**element) ? std::wstring_view(kPress) : std::wstring_view(), action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    // the alert is drawn nowhere: an empty place at the window's corner
    const bool alert = IsAlert(child);
    // The alert is passed through the check as if it resolved to the window; the branch below
    // keeps it apart.
    const auto element = alert ? std::optional<const ControlDef*>(nullptr) : Resolve(child);
    if (!element) return Failure();
    RECT r{};
    if (alert) {
      // An empty rectangle at client (0, 0), which the mapping below turns into the client area's
      // screen corner.
      r = {0, 0, 0, 0};
    } else if (*element == nullptr) {
      GetClientRect(Source().window(), &r);
    } else {
      // Places are in the main window's client coordinates, also for a control object. That is why
      // the mapping always starts from the main window.
      const windowdef::Rect place = Source().place(**element);
      r = {place.x, place.y, place.x + place.width, place.y + place.height};
    }
    MapWindowPoints(Source().window(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    end->vt = VT_EMPTY;
    const bool alert = IsAlert(start);
    const auto element = alert ? std::optional<const ControlDef*>(nullptr) : Resolve(start);
    if (!element) return Failure();
    // A control object has no children or siblings of its own to move between.
    if (self_ != nullptr) return S_FALSE;
    const long count = ChildCount();
    // The start is the alert's id, 0 for the window itself, or the control's child id.
    const long from = alert ? ScreenReaders::AlertId() : *element == nullptr ? 0 : ScreenReaders::ChildId(**element);
    long to = 0;
    switch (direction) {
      // For example, with 20 rows and an alert, count is 21. FIRSTCHILD from the window is 1,
      // LASTCHILD is 21, NEXT from 20 is 21, NEXT from 21 is none, and PREVIOUS from 1 is none.
      // Without an alert, NEXT from 20 is none.
      case NAVDIR_FIRSTCHILD: to = from == 0 ? 1 : 0; break;
      case NAVDIR_LASTCHILD: to = from == 0 ? count : 0; break;
      case NAVDIR_NEXT: to = from != 0 && from < count ? from + 1 : 0; break;
      case NAVDIR_PREVIOUS: to = from > 1 ? from - 1 : 0; break;
      default: return S_FALSE;
    }
    if (to == 0) return S_FALSE;
    SetLong(end, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    child->vt = VT_EMPTY;
    if (!link_->connected) return CO_E_OBJNOTCONNECTED;
    POINT at{x, y};
    // Places are kept in the main window's client coordinates, so the reader's screen point is
    // converted to them for both kinds of object.
    ScreenToClient(Source().window(), &at);
    const windowdef::Point p{at.x, at.y};
    if (self_ != nullptr) {
      if (!Source().place(*self_).contains(p)) return S_FALSE;
      SetLong(child, CHILDID_SELF);
      return S_OK;
    }
    RECT client{};
    GetClientRect(Source().window(), &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    // the one on top first: the rows go bottom first
    const std::vector<const ControlDef*>& rows = ShownRows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
      if (Source().place(**it).contains(p)) {
        SetLong(child, ScreenReaders::ChildId(**it));
        return S_OK;
      }
    }
    // A point in the client area that no shown control covers hits the window itself.
    SetLong(child, CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (IsAlert(child)) return DISP_E_MEMBERNOTFOUND;
    const auto element = Resolve(child);
    if (!element) return Failure();
    if (*element == nullptr || !Presses(**element)) return DISP_E_MEMBERNOTFOUND;
    // The press is handed to the source's pressLater and S_OK returns at once. It does not report
    // what the press did.
    Source().pressLater(**element);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  const ReaderSource& Source() const { return link_->source; }
  // An unknown child id is E_INVALIDARG while the window exists, and CO_E_OBJNOTCONNECTED after.
  HRESULT Failure() const { return link_->connected ? E_INVALIDARG : CO_E_OBJNOTCONNECTED; }

  // The main window's children: the controls, then the alert once there was something to tell.
  long ChildCount() const { return static_cast<long>(ShownRows().size()) + (link_->alert.empty() ? 0 : 1); }

  // Whether a child id names the alert of the main window's object.
  bool IsAlert(const VARIANT& child) const {
    // The alert id counts only on the client object and only after a sentence was told. Before
    // that, id N + 1 resolves to nothing and fails.
    return link_->connected && self_ == nullptr && child.vt == VT_I4 && !link_->alert.empty() &&
           child.lVal == ScreenReaders::AlertId();
  }

  // The control a child id names: nullptr for the main window itself; nothing for an id this
  // object does not have or once the window is gone.
  std::optional<const ControlDef*> Resolve(const VARIANT& child) const {
    // For example, with 20 rows, id 20 gives rows[19]. Id 21 gives nothing, unless IsAlert claimed
    // it first. Any id other than CHILDID_SELF fails on a control object.
    if (!link_->connected || child.vt != VT_I4) return std::nullopt;
    if (child.lVal == CHILDID_SELF) return self_;
    const std::vector<const ControlDef*>& rows = ShownRows();
    if (self_ != nullptr || child.lVal < 1 || child.lVal > static_cast<long>(rows.size())) return std::nullopt;
    return rows[static_cast<std::size_t>(child.lVal - 1)];
  }

  std::string_view Caption(const ControlDef& def) const { return Source().caption(def); }

  // Only buttons and switch positions have a default action, so only they take kPress and
  // accDoDefaultAction.
  static bool Presses(const ControlDef& def) {
    const ReaderRole role = windowdef::ReaderRoleOf(def);
    return role == ReaderRole::Button || role == ReaderRole::Choice;
  }

  static long RoleOf(const ControlDef& def) {
    switch (windowdef::ReaderRoleOf(def)) {
      case ReaderRole::Button: return ROLE_SYSTEM_PUSHBUTTON;
      case ReaderRole::Choice: return ROLE_SYSTEM_RADIOBUTTON;
      case ReaderRole::Paper: return ROLE_SYSTEM_TEXT;
      case ReaderRole::Text:
      case ReaderRole::Legend:
      case ReaderRole::Other: break;
    }
    // Displays, legends and anything else read as static text.
    return ROLE_SYSTEM_STATICTEXT;
  }

  long StateOfWindow() const {
    const HWND window = Source().window();
    long state = STATE_SYSTEM_FOCUSABLE;
    // The window is always focusable. It is marked invisible while hidden and focused while it
    // holds the focus.
    if (!IsWindowVisible(window)) state |= STATE_SYSTEM_INVISIBLE;
    if (GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
    return state;
  }

  // Only a control with a window of its own is focusable. Drawn controls never are.
  long StateOf(const ControlDef& def) const {
    long state = 0;
    if (!windowdef::ShownToScreenReadersNow(def, Caption(def))) {
      // what nobody sees: the hidden key the focus is parked on after each key, which is no
      // focus a reader follows, and an indicator that is not lit
      state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    } else if (const HWND own = Source().windowOf(def)) {
      state |= STATE_SYSTEM_FOCUSABLE;
      if (GetFocus() == own) state |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(own)) state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    switch (windowdef::ReaderRoleOf(def)) {
      case ReaderRole::Choice:
        // A switch position is checked while ZoneSelected says so for the source's current tape.
        if (windowdef::ZoneSelected(def, Source().tape())) state |= STATE_SYSTEM_CHECKED;
        break;
      case ReaderRole::Text:
      case ReaderRole::Legend:
      case ReaderRole::Paper: state |= STATE_SYSTEM_READONLY; break;
      default: break;
    }
    return state;
  }

  std::shared_ptr<ScreenReaders::Link> link_;
  const ControlDef* self_;
};

}  // namespace

// The Link starts connected, with no alert.
ScreenReaders::ScreenReaders(ReaderSource source) : link_(std::make_shared<Link>(Link{std::move(source), true, {}})) {}

// Objects still held by readers keep the Link alive through the shared_ptr. Clearing the flag
// makes them stop answering from the window.
ScreenReaders::~ScreenReaders() { link_->connected = false; }

// The caller owns the returned reference; AnswerGetObject releases it after LresultFromObject.
IAccessible* ScreenReaders::NewObject(const ControlDef* self) { return new Accessible(link_, self); }

LRESULT ScreenReaders::AnswerGetObject(WPARAM w, LPARAM l, const ControlDef* self) {
  // Only the client object is answered, and only while connected; otherwise the result is 0.
  if (static_cast<long>(l) != OBJID_CLIENT || !link_->connected) return 0;
  IAccessible* object = NewObject(self);
  const LRESULT result = LresultFromObject(__uuidof(IAccessible), w, object);
  object->Release();  // LresultFromObject holds its own reference
  return result;
}

// The search is linear over the shown rows. A control that is not listed gets 0, which Announce's
// notify treats as no event.
long ScreenReaders::ChildId(const ControlDef& def) {
  const std::vector<const ControlDef*>& rows = ShownRows();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k] == &def) return static_cast<long>(k + 1);
  }
  return 0;
}

// This is N + 1 whether or not an alert was told. Only IsAlert checks that one exists.
long ScreenReaders::AlertId() { return static_cast<long>(ShownRows().size()) + 1; }

void ScreenReaders::Alert(std::string_view sentence) {
  const HWND window = link_->source.window();
  std::wstring text = platform::WideFromUtf8(sentence).value_or(L"");
  // No window, or an empty or unconvertible sentence, leaves the alert as it was and raises
  // nothing.
  if (window == nullptr || text.empty()) return;
  const bool first = link_->alert.empty();
  link_->alert = std::move(text);
  // a reader that counted the children before hears that one more is there
  if (first) NotifyWinEvent(EVENT_OBJECT_SHOW, window, OBJID_CLIENT, AlertId());
  // Every sentence raises a system alert on the alert's child id, so each one is read even when it
  // repeats the last.
  NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, AlertId());
}

void ScreenReaders::Announce(const windowdef::ViewChanges& changes, std::size_t paperLines) {
  const HWND window = link_->source.window();
  if (window == nullptr) return;
  const auto notify = [window](DWORD event, const ControlDef* def) {
    if (def == nullptr) return;
    if (const long id = ChildId(*def)) NotifyWinEvent(event, window, OBJID_CLIENT, id);
  };
  // The display's name and value both follow its text, so both events are raised when it changes.
  const ControlDef* readout = &windowdef::Row(windowdef::ControlId::Readout);
  if (changes.Readout) {
    // the display is named by what it shows
    notify(EVENT_OBJECT_NAMECHANGE, readout);
    notify(EVENT_OBJECT_VALUECHANGE, readout);
  }
  // an indicator shows as it lights, hides as it goes out, and is read only while lit
  const auto indicator = [&](bool changed, windowdef::ControlId id, bool& lit) {
    if (!changed) return;
    const ControlDef& def = windowdef::Row(id);
    const bool now = windowdef::ShownToScreenReadersNow(def, link_->source.caption(def));
    if (now != lit) notify(now ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, &def);
    lit = now;
    if (now) notify(EVENT_OBJECT_VALUECHANGE, &def);
  };
  // errorLit_ and memoryLit_ hold what the last call saw. A show or hide event fires only when
  // that changes.
  indicator(changes.Label1, windowdef::ControlId::Label1, errorLit_);
  indicator(changes.lblmemoflag, windowdef::ControlId::lblmemoflag, memoryLit_);
  // a knob moves exactly when its switch takes another position
  for (const ControlDef* def : ShownRows()) {
    if (windowdef::ReaderRoleOf(*def) != ReaderRole::Choice) continue;
    // Each switch position follows the knob of its own switch, the decimal or the printer one.
    const bool decimal = windowdef::SwitchOf(*def) == windowdef::Switch::Decimal;
    if (decimal ? changes.decimalKnob : changes.printerKnob) notify(EVENT_OBJECT_STATECHANGE, def);
  }
  // The paper's value change fires only when the line count differs from the last call's. A change
  // with the same count raises nothing.
  if (paperLines != paperLines_) {
    paperLines_ = paperLines;
    notify(EVENT_OBJECT_VALUECHANGE, &windowdef::Row(windowdef::ControlId::Text1));
  }
}

}  // namespace win32
