// What a screen reader finds in the Windows window, asked the way readers ask: through oleacc
// (AccessibleObjectFromWindow and the IAccessible it hands back), and the events the window
// raises as what it shows changes.
#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "platform/win/utf.h"
#include "win32/calculator_window.h"
#include "window/controls.h"
#include "window/paste.h"

namespace {

// An IAccessible reference, released when it goes.
struct AccessibleRef {
  IAccessible* p = nullptr;
  AccessibleRef() = default;
  explicit AccessibleRef(IAccessible* object) : p(object) {}
  AccessibleRef(const AccessibleRef&) = delete;
  AccessibleRef& operator=(const AccessibleRef&) = delete;
  ~AccessibleRef() {
    if (p != nullptr) p->Release();
  }
  IAccessible* operator->() const { return p; }
};

// Builds a VT_I4 child id as the IAccessible methods take it; CHILDID_SELF (0) stands for the
// object itself, any other id for that numbered child.
VARIANT Child(long id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Copies the whole BSTR, using SysStringLen so embedded nulls are kept, and then frees it; a null
// BSTR reads as an empty string.
std::wstring Take(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return taken;
}

// One child of an object as a reader reads it.
struct Element {
  // Each string stays empty when the object refuses that property.
  std::wstring name, value, description, action;
  // role and state stay 0 when the call fails or hands back something other than a VT_I4.
  long role = 0;
  long state = 0;
};

// Asks the six properties a reader speaks for child `id` one at a time; each call's failure only
// leaves its field at the default, so one missing property never hides the rest.
Element Read(IAccessible* object, long id) {
  Element e;
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(Child(id), &text))) e.name = Take(text);
  // Each text call gets a fresh null out pointer, so no call can start from a string already
  // handed to Take and freed.
  text = nullptr;
  if (SUCCEEDED(object->get_accValue(Child(id), &text))) e.value = Take(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(Child(id), &text))) e.description = Take(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDefaultAction(Child(id), &text))) e.action = Take(text);
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(object->get_accRole(Child(id), &v)) && v.vt == VT_I4) e.role = v.lVal;
  // Resets the variant so the state check cannot see the role's VT_I4 left over from the previous
  // call.
  VariantInit(&v);
  if (SUCCEEDED(object->get_accState(Child(id), &v)) && v.vt == VT_I4) e.state = v.lVal;
  return e;
}

class AccessibilityTest : public testing::Test {
 protected:
  void SetUp() override {
    // COM is needed on this thread before oleacc hands out an IAccessible; TearDown undoes it
    // last.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // With these separators the readouts below carry a comma as the decimal mark ("7,", "0,00").
    services_.separators = numbers::Separators{",", "."};
    services_.clipboard = &clipboard_;
    window_ = std::make_unique<win32::CalculatorWindow>(services_);
    ASSERT_TRUE(window_->Create(GetModuleHandleW(nullptr), false)) << "no window (is there a display?)";
    // Runs the messages the creation queued, so the controls exist before the accessible tree is
    // read.
    window_->PumpMessages();
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(window_->hwnd(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    // root_ owns the reference from here on; TearDown releases it by hand.
    root_.p = object;
  }
  void TearDown() override {
    // Released and nulled here, before the window goes and before COM is shut down, so root_'s own
    // destructor later finds nothing to release.
    if (root_.p != nullptr) root_.p->Release();
    root_.p = nullptr;
    window_.reset();
    MSG msg;
    // Drains what destroying the window left queued, so no message reaches a dead window after
    // CoUninitialize.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    CoUninitialize();
  }

  // Every child of the window by name, as a reader walks them.
  std::multimap<std::wstring, long> ChildrenByName() const {
    // Children are numbered 1 to count; id 0 is the window itself.
    long count = 0;
    EXPECT_EQ(root_->get_accChildCount(&count), S_OK);
    // A multimap, so two children with the same name are both kept and can be counted.
    std::multimap<std::wstring, long> named;
    for (long id = 1; id <= count; ++id) named.emplace(::Read(root_.p, id).name, id);
    return named;
  }
  // Expects exactly one child with this name; when there is none it returns 0, which is
  // CHILDID_SELF, so a later Read or Press then acts on the window itself.
  long Id(const std::wstring& name) const {
    const auto named = ChildrenByName();
    EXPECT_EQ(named.count(name), 1u) << "children named " << std::string(name.begin(), name.end());
    const auto it = named.find(name);
    return it != named.end() ? it->second : 0;
  }
  Element Read(const std::wstring& name) const { return ::Read(root_.p, Id(name)); }
  // Presses a control as a reader does, then lets the window run what that posted.
  void Press(const std::wstring& name) {
    // The default action only posts its work, so PumpMessages must run before the effect can be
    // checked.
    ASSERT_EQ(root_->accDoDefaultAction(Child(Id(name))), S_OK) << std::string(name.begin(), name.end());
    window_->PumpMessages();
  }

  win32test::FakeClipboard clipboard_;
  win32::Services services_;
  std::unique_ptr<win32::CalculatorWindow> window_;
  AccessibleRef root_;
};

TEST_F(AccessibilityTest, ReadersFindWhatASightedUserSeesNamedRoledAndDescribed) {
  long count = 0;
  ASSERT_EQ(root_->get_accChildCount(&count), S_OK);
  // The window exposes each of its controls as a simple child, not as a child window of its own.
  EXPECT_GT(count, 40);
  // CHILDID_SELF reads the client object itself, the window's own entry.
  const Element window = ::Read(root_.p, CHILDID_SELF);
  EXPECT_EQ(window.name, L"Calculadora");
  EXPECT_EQ(window.role, ROLE_SYSTEM_CLIENT);

  struct Expected {
    std::wstring name;
    long role;
    std::wstring description, action;
  };
  const Expected cases[] = {
      {L"sete", ROLE_SYSTEM_PUSHBUTTON, L"", L"Pressionar"},
      {L"raiz quadrada", ROLE_SYSTEM_PUSHBUTTON, L"atalho: Shift+F2", L"Pressionar"},
      {L"apagar o último dígito", ROLE_SYSTEM_PUSHBUTTON, L"atalho: Ctrl+Backspace", L"Pressionar"},
      {L"sobre a calculadora", ROLE_SYSTEM_PUSHBUTTON, L"atalho: F1", L"Pressionar"},
      {L"erro", ROLE_SYSTEM_STATICTEXT, L"indicador de erro", L""},
      {L"memória", ROLE_SYSTEM_STATICTEXT, L"indicador de memória", L""},
      {L"impressora", ROLE_SYSTEM_STATICTEXT, L"", L""},
      {L"impressora ligada", ROLE_SYSTEM_RADIOBUTTON, L"interruptor da impressora, atalho: Ctrl+Seta para a esquerda",
       L"Pressionar"},
      {L"quatro casas decimais", ROLE_SYSTEM_RADIOBUTTON, L"seletor de casas decimais, atalho: Ctrl+4", L"Pressionar"},
      {L"fita de papel", ROLE_SYSTEM_TEXT, L"", L""},
  };
  // Read(name) also checks that the name is unique, so each row fails at once if the name is
  // missing or repeated.
  for (const Expected& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    const Element e = Read(c.name);
    EXPECT_EQ(e.role, c.role);
    EXPECT_EQ(e.description, c.description);
    EXPECT_EQ(e.action, c.action);
  }
  // the legends say their name, not their lettering; the paper is read-only
  EXPECT_EQ(Read(L"impressora").value, L"");
  // A reader can read the tape but is not offered to edit it.
  EXPECT_TRUE(Read(L"fita de papel").state & STATE_SYSTEM_READONLY);

  // the controls placed outside the window are no one's to find: Command1 and Off share a name,
  // as do the two equals keys, and the option buttons repeat the zones' names
  const auto named = ChildrenByName();
  // Each name would appear twice if the controls placed outside the window were exposed too.
  EXPECT_EQ(named.count(L"desligar"), 1u);
  EXPECT_EQ(named.count(L"igual"), 1u);
  EXPECT_EQ(named.count(L"duas casas decimais"), 1u);
  // Every exposed child has a name for a reader to speak.
  EXPECT_EQ(named.count(L""), 0u) << "a child without a name";
}

TEST_F(AccessibilityTest, APressThroughTheReaderWorksTheCalculatorAndTheTextsFollow) {
  // the display is text named by what it shows, described as the display
  Press(L"sete");
  // The display is found by its text, so after pressing seven its name is "7,".
  const Element display = Read(L"7,");
  EXPECT_EQ(display.value, L"7,");
  EXPECT_EQ(display.description, L"visor");
  EXPECT_EQ(display.role, ROLE_SYSTEM_STATICTEXT);

  // Pressing plus before adding to memory puts 7 on the tape as "7,00" and lights the M indicator.
  Press(L"mais");
  Press(L"memória: somar");
  EXPECT_EQ(Read(L"memória").value, L"M");
  EXPECT_EQ(Read(L"erro").value, L"");
  // Negating gives -7, and its square root lights the error indicator, whose value becomes
  // "error".
  Press(L"trocar o sinal");
  Press(L"raiz quadrada");
  EXPECT_EQ(Read(L"erro").value, L"error");

  // the paper holds the printed lines, one text line each
  const std::wstring paper = Read(L"fita de papel").value;
  std::wstring expected;
  for (std::size_t k = 1; k < window_->paper().lineCount(); ++k) {
    if (k > 1) expected += L'\n';
    const std::string line = window_->paper().line(k);
    expected += std::wstring(line.begin(), line.end());  // the tape's lines are plain ASCII
  }
  EXPECT_NE(paper.find(L"7,00"), std::wstring::npos) << std::string(paper.begin(), paper.end());
  EXPECT_EQ(paper, expected);
}

TEST_F(AccessibilityTest, TheSwitchesSayWhichPositionTheyStandAt) {
  // Reads the state again on each call, so each check sees the state after the latest press.
  const auto checked = [&](const wchar_t* name) { return (Read(name).state & STATE_SYSTEM_CHECKED) != 0; };
  EXPECT_TRUE(checked(L"duas casas decimais"));
  EXPECT_FALSE(checked(L"quatro casas decimais"));
  EXPECT_TRUE(checked(L"impressora ligada"));
  EXPECT_FALSE(checked(L"impressora desligada"));
  // Pressing one switch of each pair moves the check to it and clears it from its partner.
  Press(L"quatro casas decimais");
  Press(L"impressora desligada");
  EXPECT_FALSE(checked(L"duas casas decimais"));
  EXPECT_TRUE(checked(L"quatro casas decimais"));
  EXPECT_FALSE(checked(L"impressora ligada"));
  EXPECT_TRUE(checked(L"impressora desligada"));
}

TEST_F(AccessibilityTest, AKeysOwnWindowAnswersForTheSameKey) {
  // Number key 9 as its own Win32 window, which oleacc can also reach directly, not only as a
  // child of the main window.
  const HWND key = window_->control(windowdef::ControlId::NumKey, 9);
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(key, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  const AccessibleRef own(object);
  const Element e = ::Read(own.p, CHILDID_SELF);
  EXPECT_EQ(e.name, L"nove");
  EXPECT_EQ(e.role, ROLE_SYSTEM_PUSHBUTTON);
  // The key's own object must work the calculator just as the main window's child does.
  ASSERT_EQ(own->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
  window_->PumpMessages();
  EXPECT_EQ(window_->calculator().Readout(), "9,");

  // the point a reader asks about is the key's, and the key stands where the table puts it
  const windowdef::Rect place = windowdef::FindControl("NumKey", 9)->place();
  // accHitTest takes screen coordinates, so the centre from the control table is first mapped out
  // of client coordinates.
  POINT centre{place.centre().x, place.centre().y};
  ClientToScreen(window_->hwnd(), &centre);
  VARIANT hit;
  VariantInit(&hit);
  ASSERT_EQ(root_->accHitTest(centre.x, centre.y, &hit), S_OK);
  ASSERT_EQ(hit.vt, VT_I4);
  // The hit child must be the one the main window names "nove", the same key reached by another
  // path.
  EXPECT_EQ(hit.lVal, Id(L"nove"));
  long left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(root_->accLocation(&left, &top, &width, &height, Child(Id(L"nove"))), S_OK);
  // Only the size is compared; accLocation reports screen coordinates, while the table's place is
  // in client coordinates.
  EXPECT_EQ(width, place.width);
  EXPECT_EQ(height, place.height);
}

// The events a reader's hook receives, in the order raised.
struct Heard {
  DWORD event;
  LONG child;
};
// Listen has no user-data argument, so the tests hand it the target vector through these globals
// and null it before returning.
std::vector<Heard>* g_heard = nullptr;
HWND g_main = nullptr;

// Keeps only events about the main window's client object, so children of the key windows and
// other windows do not count.
void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  if (g_heard != nullptr && hwnd == g_main && object == OBJID_CLIENT) g_heard->push_back({event, child});
}

TEST_F(AccessibilityTest, ReadersAreToldWhatChanged) {
  std::vector<Heard> heard;
  g_heard = &heard;
  g_main = window_->hwnd();
  // WINEVENT_OUTOFCONTEXT delivers the events through this thread's message queue, so they only
  // arrive while messages are pumped; the range STATECHANGE to VALUECHANGE also takes in
  // NAMECHANGE.
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Listen,
                                             GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // Looks the id up by name at the time of the check, so for the display it uses the name the
  // display has after the press.
  const auto heardOf = [&](DWORD event, const wchar_t* name) {
    const long id = Id(name);
    for (const Heard& h : heard) {
      if (h.event == event && h.child == id) return true;
    }
    return false;
  };
  // After the first press the display's name and value both change to "7,", and memory must stay
  // silent.
  Press(L"sete");
  window_->PumpMessages();
  EXPECT_TRUE(heardOf(EVENT_OBJECT_NAMECHANGE, L"7,"));
  EXPECT_TRUE(heardOf(EVENT_OBJECT_VALUECHANGE, L"7,"));
  EXPECT_FALSE(heardOf(EVENT_OBJECT_VALUECHANGE, L"memória"));
  heard.clear();
  Press(L"memória: somar");
  // Four decimal places changes two switch states; the printer's switches stay as they were.
  Press(L"quatro casas decimais");
  // Plus prints to the tape, which raises a value change on "fita de papel".
  Press(L"mais");
  window_->PumpMessages();
  EXPECT_TRUE(heardOf(EVENT_OBJECT_VALUECHANGE, L"memória"));
  EXPECT_TRUE(heardOf(EVENT_OBJECT_STATECHANGE, L"quatro casas decimais"));
  EXPECT_TRUE(heardOf(EVENT_OBJECT_STATECHANGE, L"duas casas decimais"));
  EXPECT_FALSE(heardOf(EVENT_OBJECT_STATECHANGE, L"impressora ligada"));
  EXPECT_TRUE(heardOf(EVENT_OBJECT_VALUECHANGE, L"fita de papel"));
  UnhookWinEvent(hook);
  g_heard = nullptr;
}

TEST_F(AccessibilityTest, AnIndicatorIsThereOnlyWhileLitShowingAndHidingAsItLightsAndGoesOut) {
  std::vector<Heard> heard;
  g_heard = &heard;
  g_main = window_->hwnd();
  // The range SHOW to VALUECHANGE takes in SHOW, HIDE, STATECHANGE, NAMECHANGE and VALUECHANGE.
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, Listen,
                                             GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  // Counts the matches, so an event raised twice fails a check of exactly one.
  const auto heardOf = [&](DWORD event, long id) {
    return std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.event == event && h.child == id; });
  };
  const struct {
    const wchar_t* name;
    std::vector<const wchar_t*> light, dark;
  } indicators[] = {{L"memória", {L"sete", L"memória: somar"}, {L"memória: limpar"}},
                    {L"erro", {L"apagar tudo", L"inverso"}, {L"apagar tudo"}}};  // 1/0 is an error
  for (const auto& i : indicators) {
    // Taken before the presses; the indicators' names stay fixed, unlike the display's.
    const long id = Id(i.name);
    // A narrow label for the failure messages.
    const char* name = i.name == std::wstring(L"erro") ? "erro" : "memória";
    // The indicator starts unlit, and while unlit it is exposed as invisible.
    EXPECT_NE(Read(i.name).state & STATE_SYSTEM_INVISIBLE, 0) << name << " unlit";
    heard.clear();
    for (const wchar_t* key : i.light) Press(key);
    window_->PumpMessages();
    EXPECT_EQ(Read(i.name).state & STATE_SYSTEM_INVISIBLE, 0) << name << " lit";
    // Lighting raises exactly one SHOW and one value change.
    EXPECT_EQ(heardOf(EVENT_OBJECT_SHOW, id), 1) << name;
    EXPECT_EQ(heardOf(EVENT_OBJECT_VALUECHANGE, id), 1) << name;
    heard.clear();
    for (const wchar_t* key : i.dark) Press(key);
    window_->PumpMessages();
    EXPECT_NE(Read(i.name).state & STATE_SYSTEM_INVISIBLE, 0) << name << " out";
    EXPECT_EQ(heardOf(EVENT_OBJECT_HIDE, id), 1) << name;
    // Going out raises one HIDE and no value change, so a reader does not announce the indicator
    // as it disappears.
    EXPECT_EQ(heardOf(EVENT_OBJECT_VALUECHANGE, id), 0) << name << ": a reader heard the unlit indicator";
  }
  UnhookWinEvent(hook);
  g_heard = nullptr;
}

std::vector<HWND>* g_focused = nullptr;

void CALLBACK ListenFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) {
  // Records every focus event in the process, whichever window it names.
  if (g_focused != nullptr) g_focused->push_back(hwnd);
}

TEST_F(AccessibilityTest, KeysClickedMoveNoFocusAReaderHearsOnlyWhatTheyChanged) {
  std::vector<HWND> focused;
  g_focused = &focused;
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, ListenFocus,
                                             GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const HWND parked = window_->control(windowdef::ControlId::Operator, 5);
  ::SetFocus(parked);  // where every key leaves the focus
  window_->PumpMessages();
  // Drops the focus event raised by the parking itself.
  focused.clear();
  for (const auto& [name, index] : {std::pair{"NumKey", 7}, {"Operator", 0}, {"NumKey", 2}, {"Operator", 4}}) {
    const windowdef::ControlDef& def = *windowdef::FindControl(name, static_cast<std::int16_t>(index));
    const HWND key = window_->control(def);
    // Mouse clicks sent straight to each key window, as a sighted user's click arrives; 7,
    // operator 0, 2, operator 4 leave "9,00" on the readout.
    SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    window_->PumpMessages();
  }
  UnhookWinEvent(hook);
  g_focused = nullptr;
  EXPECT_EQ(window_->calculator().Readout(), "9,00");
  EXPECT_EQ(focused.size(), 0u) << "the focus moved through the keys, and a reader heard \"igual\"";
  // the hidden key it is parked on is no focus a reader follows
  IAccessible* object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(parked, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  AccessibleRef own(object);
  const long state = ::Read(own.p, CHILDID_SELF).state;
  EXPECT_NE(state & STATE_SYSTEM_INVISIBLE, 0);
  // The parked key is neither focused nor focusable in a reader's eyes, so a reader follows no
  // focus there.
  EXPECT_EQ(state & (STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE), 0);
}

// Presses Ctrl+V as Windows delivers it: WM_KEYDOWN to the focused control, Ctrl held.
void PressPaste(win32::CalculatorWindow& window) {
  // Sets Ctrl in this thread's keyboard state, so a key handler that asks for Ctrl's state sees it
  // held while 'V' is handled.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  HWND focus = GetFocus();
  if (focus == nullptr) focus = window.control(windowdef::ControlId::Operator, 5);  // a window never shown has no focus
  PostMessageW(focus, WM_KEYDOWN, 'V', 1);
  window.PumpMessages();
  // Ctrl is released after the first pump, so the paste runs with it down, and the second pump
  // runs what the release triggered.
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  window.PumpMessages();
}

TEST_F(AccessibilityTest, ARefusedPasteIsAnAlertNamedByTheReason) {
  // The child count before any alert, so the alert's id and the grown count can be checked against
  // it.
  long controls = 0;
  ASSERT_EQ(root_->get_accChildCount(&controls), S_OK);
  std::vector<Heard> heard;
  g_heard = &heard;
  g_main = window_->hwnd();
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, Listen,
                                             GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);

  const std::pair<const char*, windowdef::PasteRefusal> refused[] = {
      {"12 34", windowdef::PasteRefusal::SeveralNumbers},
      {"1E+20", windowdef::PasteRefusal::Exponent},
  };
  for (const auto& [text, refusal] : refused) {
    SCOPED_TRACE(text);
    heard.clear();
    // The fake clipboard hands this text to the paste.
    clipboard_.texts = {text};
    PressPaste(*window_);
    window_->PumpMessages();
    // A refused paste leaves the readout at its starting "0,00".
    EXPECT_EQ(window_->calculator().Readout(), "0,00");
    ASSERT_EQ(heard.size(), 1u) << "one alert for one refusal";
    EXPECT_EQ(heard[0].event, static_cast<DWORD>(EVENT_SYSTEM_ALERT));
    // the alert follows the controls, and the reader reads the sentence from it
    EXPECT_EQ(heard[0].child, controls + 1);
    const Element alert = ::Read(root_.p, heard[0].child);
    // value_or("?") makes a failed UTF-8 conversion show up as a mismatch, not as an empty name.
    EXPECT_EQ(alert.name, platform::WideFromUtf8(windowdef::RefusalText(refusal)).value_or(L"?"));
    EXPECT_EQ(alert.role, ROLE_SYSTEM_ALERT);
    long count = 0;
    ASSERT_EQ(root_->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, controls + 1);
  }

  heard.clear();
  clipboard_.texts = {"42"};
  PressPaste(*window_);
  window_->PumpMessages();
  // An accepted paste enters 42 as typed digits, and no alert is raised.
  EXPECT_EQ(window_->calculator().Readout(), "42,");
  EXPECT_TRUE(heard.empty()) << "a paste taken raises no alert";
  UnhookWinEvent(hook);
  g_heard = nullptr;
}

}  // namespace
