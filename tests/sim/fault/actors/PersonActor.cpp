#include "fault/actors/PersonActor.h"

#include "fault/FaultTexts.h"
#include "fault/FeatureWindows.h"
#include "fault/JournalBytes.h"
#include "fault/ProgramView.h"
#include "afk/Form3.h"
#include "files/ProfileString.h"
#include "idlers/Form8.h"
#include "frame/Features.h"
#include "shell/Form1.h"
#include "shell/Form2.h"
#include "shell/FrmSplash.h"

namespace gi::testing::fault {

namespace {

void ClickLabel(forms::Form& form, const forms::Label& label) {
    const auto& b = label.Bounds();
    form.MouseDown(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
    form.MouseUp(forms::MouseButton::kLeft, b.left + b.width / 2, b.top + b.height / 2);
}

bool OnScreen(const forms::Form& form) {
    return form.Loaded() && form.Visible() && form.State() != forms::WindowState::kMinimized;
}

// A key stroke or click counted while its act runs.
class Counting {
public:
    explicit Counting(int& count) : count_(count) { ++count_; }
    ~Counting() { --count_; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    int& count_;
};

}  // namespace

bool PersonActor::Clicking(const std::string& window) const {
    const auto it = clicking_.find(window);
    return it != clicking_.end() && it->second > 0;
}

void PersonActor::Touch() {
    s_.world.input.Input();
    lastInputAt_ = s_.Now();
    ++inputs_;
}

std::vector<Act> PersonActor::Acts() {
    std::vector<Act> acts;
    if (Away()) {
        if (s_.Now() >= backAt_) acts.push_back({1, "comes back", [this] { backAt_ = -1; }});
    } else if (s_.rng.Chance(2)) {
        // About one act in fifty, however many windows are up: away about a third of the time.
        Leave(acts);
    } else {
        Present(acts);
    }
    // Whatever the person does is their input, at the moment they do it.
    for (auto& act : acts)
        act.run = [this, run = std::move(act.run)] {
            Touch();
            run();
        };
    return acts;
}

void PersonActor::QueueFirstHandle() {
    const bool asks = !s_.program->Welcome().Loaded() &&
                      files::ReadUserHandle(s_.world.profile, s_.world.desktop.Codec()).empty();
    if (asks && s_.rng.Chance(80)) s_.forms.AnswerInputBox(HandleText(s_.rng));
}

void PersonActor::Menu(const std::string& area, const std::string& item) {
    auto& welcome = s_.program->Welcome();
    const auto popups = s_.forms.Popups().size();
    s_.forms.ChooseInPopup(item);
    menusMade_ = true;
    ClickLabel(welcome, area == "idle" ? welcome.Label3 : welcome.Label4);
    s_.Counted();
    if (s_.forms.Popups().size() <= popups) s_.Fail("the " + area + " menu did not pop up");
}

void PersonActor::Type(std::vector<Act>& acts, const std::string& name, forms::TextBox& box) {
    acts.push_back({3, "types into " + name, [this, &box] {
                        std::string text = AnyText(s_.rng);
                        s_.Trace("  text: " + Shorten(text));
                        box.TextFromUser(std::move(text));
                    }});
}

std::string PersonActor::MinutesText() {
    auto& rng = s_.rng;
    const auto band = rng.Below(100);
    if (band < 55) return std::to_string(rng.Between(1, 4));
    if (band < 70) return std::to_string(rng.Between(5, 30));
    if (band < 80) {
        static const std::vector<std::string> edges = {"0", "-3", "241", "500", "99999999999999999999", " 2 ", "+1", "007"};
        return rng.Pick(edges);
    }
    return AnyText(rng);
}

// The AFK window's away controls: the box that lets the machine start by itself, and the
// minutes in the box beside it.
void PersonActor::AwayControls(std::vector<Act>& acts) {
    auto& w = s_.program->Afk();
    // Ticked more often than not: the watch is what is under test here.
    acts.push_back({w.Check2.Value() == forms::kTicked ? 2u : 5u, "Form3 Start by itself", [&w] { w.Check2.Click(); }});
    acts.push_back({3, "types minutes into Form3.Text2", [this, &w] {
                        std::string text = MinutesText();
                        s_.Trace("  minutes: " + Shorten(text));
                        w.Text2.TextFromUser(std::move(text));
                    }});
}

void PersonActor::TypeInHost(std::vector<Act>& acts) {
    if (!host_ || !typed_ || !host_->Up()) return;
    auto& host = host_->Host();
    auto& rng = s_.rng;
    static const std::vector<std::string> keys = {"brb", " and then", " caf\xC3\xA9", " \xE2\x82\xAC" "5", "?", " ok so", "l", "ol"};
    const auto type = [this, &host](platform::Hwnd box, const std::string& text) {
        s_.Trace("  keys: " + Shorten(text));
        host.Type(box, text);
        typed_->Typed(box, text);
    };
    if (!host_->Rooms().empty()) {
        const platform::Hwnd input = host_->Rooms().front().input;
        acts.push_back({6, "types into the room's box", [type, input, &rng] { type(input, rng.Pick(keys)); }});
        acts.push_back({2, "sends what is in the room's box", [this, &host, input] {
                            typed_->Sending(input);
                            host.PressEnter(input);
                        }});
    }
    std::vector<platform::Hwnd> ims;
    for (const platform::Hwnd w : host_->Documents())
        if (host.ReplyBoxOf(w) != platform::kNoWindow) ims.push_back(w);
    if (!ims.empty()) {
        const platform::Hwnd im = rng.Pick(ims);
        acts.push_back({6, "types a reply in a conversation", [type, &host, im, &rng] { type(host.ReplyBoxOf(im), rng.Pick(keys)); }});
        acts.push_back({2, "sends their reply", [this, &host, im] {
                            typed_->Sending(host.ReplyBoxOf(im));
                            host.SendReply(im);
                        }});
    }
}

void PersonActor::Present(std::vector<Act>& acts) {
    TypeInHost(acts);
    auto& p = *s_.program;
    auto& splash = p.Splash();
    if (OnScreen(splash)) {
        acts.push_back({5, "splash key", [this, &splash] {
                            QueueFirstHandle();
                            splash.KeyPress();
                        }});
        acts.push_back({5, "splash click", [this, &splash] {
                            QueueFirstHandle();
                            splash.MouseDown(forms::MouseButton::kLeft, 10, 10);
                            splash.MouseUp(forms::MouseButton::kLeft, 10, 10);
                        }});
    }
    auto& welcome = p.Welcome();
    if (OnScreen(welcome)) {
        // The features' items as the program's table lists them, with the menus' own no-scroll item
        // in its place, then the menu dismissed.
        static const std::vector<std::string> idle = [] {
            std::vector<std::string> items;
            for (const frame::Feature& f : frame::kFeatures) {
                if (items.size() == shell::Form2::kNoScrollPlace) items.emplace_back("MNU_Noscroll");
                if (f.menu == frame::FeatureMenu::kIdleOptions) items.emplace_back(f.menuItem);
            }
            items.emplace_back();
            return items;
        }();
        static const std::vector<std::string> misc = {"MNU_Imson", "Mnu_Imsoff", "mnu_line3", "mnu_changehandle", "mnu_upchat",
                                                      "mnu_unupchat", "mnu_about", "mnu_greetz", ""};
        for (const auto& item : idle)
            acts.push_back({3, "Idle Options > " + (item.empty() ? "(dismissed)" : item), [this, item] { Menu("idle", item); }});
        for (const auto& item : misc) {
            acts.push_back({item == "mnu_changehandle" ? 2u : 1u, "Misc options > " + (item.empty() ? "(dismissed)" : item),
                            [this, item] {
                                if (item == "mnu_changehandle" && s_.rng.Chance(75)) {
                                    std::string handle = HandleText(s_.rng);
                                    s_.Trace("  handle: " + Shorten(handle));
                                    s_.forms.AnswerInputBox(std::move(handle));
                                }
                                Menu("misc", item);
                            }});
        }
        for (const forms::Label* l : {&welcome.Label1, &welcome.Label2, &welcome.Label3, &welcome.Label4})
            acts.push_back({1, "hover " + l->Name(), [&welcome, l] {
                                const auto& b = l->Bounds();
                                welcome.MouseMove(b.left + b.width / 2, b.top + b.height / 2);
                            }});
        acts.push_back({1, "welcome minimise", [&welcome] { ClickLabel(welcome, welcome.Label6); }});
        acts.push_back({1, "welcome drag", [&welcome] { ClickLabel(welcome, welcome.Label1); }});
    }
    // The feature windows, each from the one table of their controls.
    for (const auto& w : FeatureWindows(p)) {
        if (!OnScreen(w.form)) continue;
        forms::Form& form = w.form;
        const std::string n = form.Name();
        acts.push_back({2, n + " Exit(Back)", [&back = w.back] { back.Click(); }});
        acts.push_back({1, n + " Minimize", [&minimise = w.minimise] { minimise.Click(); }});
        acts.push_back({1, n + " drag", [&form, &title = w.title] { ClickLabel(form, title); }});
        acts.push_back({1, n + " close request", [&form] { form.Unload(); }});
        if (w.idler)
            acts.push_back({8, n + " " + w.startStop->Caption(), [this, n, &button = *w.startStop] {
                                ++clicking_[n];
                                button.Click();
                                --clicking_[n];
                            }});
        for (const auto& [name, box] : w.boxes) Type(acts, name, *box);
        if (w.feature.form == "Form3") {
            {
                auto& afk = p.Afk();
                acts.push_back({4, "Form3 Respond to IMs", [&afk] { afk.Check1.Click(); }});
                acts.push_back({5, "Form3 Start", [this, &afk] {
                                    Counting pressing(pressingAfk_);
                                    ++afkPresses_;
                                    afk.SSCommand1.Click();
                                }});
                acts.push_back({3, "Form3 Stop", [this, &afk] {
                                    Counting pressing(pressingAfk_);
                                    ++afkPresses_;
                                    afk.SSCommand3.Click();
                                }});
                AwayControls(acts);
                // Only between the program's handlers (a step of the driver's own, not one
                // inside a handler's wait): a clear there would also remove the row of a
                // confirmation still on its way, which the restart checker would count as lost.
                if (s_.depth == 0)
                    acts.push_back({1, "Form3 Clear", [this, &afk] {
                                        const bool yes = s_.rng.Chance(50);
                                        s_.Trace(yes ? "  answers Yes" : "  answers No");
                                        const std::size_t boxes = s_.forms.Boxes().size();
                                        // The machine goes on while the question is up: the
                                        // journal to compare with is the one of the moment the
                                        // person answers, and the box saying the clear failed
                                        // comes before any handler runs again.
                                        std::string atAnswer;
                                        bool answered = false;
                                        s_.forms.on_box_answered = [&](const forms::headless::ShownBox& box) {
                                            if (answered || box.kind != forms::headless::ShownBox::kQuestion) return;
                                            answered = true;
                                            atAnswer = s_.world.files.Read(kJournalPath);
                                            if (yes && on_clear_answered) on_clear_answered();
                                        };
                                        bool changed = false;
                                        s_.forms.on_box_shown = [&](const forms::headless::ShownBox& box) {
                                            if (answered && box.kind == forms::headless::ShownBox::kMessage &&
                                                s_.forms.Boxes().size() == boxes + 2)
                                                changed = s_.world.files.Read(kJournalPath) != atAnswer;
                                        };
                                        s_.forms.AnswerQuestion(yes);
                                        afk.SSCommand5.Click();
                                        s_.forms.on_box_answered = nullptr;
                                        s_.forms.on_box_shown = nullptr;
                                        // A rewrite that failed leaves the old file whole.
                                        s_.Counted();
                                        if (yes && changed)
                                            s_.Fail("the account could not be cleared, and its journal changed");
                                        // The question is one box; a second says the file could
                                        // not be emptied.
                                        if (yes && s_.forms.Boxes().size() == boxes + 1 && on_account_cleared)
                                            on_account_cleared();
                                    }});
                acts.push_back({3, "types a period into Form3.Text4", [this, &afk] {
                                    std::string text = MinutesText();
                                    s_.Trace("  period: " + Shorten(text));
                                    afk.Text4.TextFromUser(std::move(text));
                                }});
            }
        } else if (w.feature.form == "Form8") {
            {
                auto& recorder = p.Recorder();
                acts.push_back({2, "Form8 Save", [this, &recorder] {
                                    if (s_.rng.Chance(80)) {
                                        std::string name = s_.rng.Chance(10) ? std::string() : SaveName(s_.rng);
                                        s_.Trace("  file: " + Shorten(name));
                                        s_.forms.AnswerInputBox(std::move(name));
                                    }
                                    recorder.SSCommand2.Click();
                                }});
                acts.push_back({1, "Form8 Copy", [&recorder] { recorder.SSCommand3.Click(); }});
            }
        }
    }
    // Restoring from the taskbar, and a second start of the program.
    std::vector<forms::Form*> windows{&p.Welcome()};
    for (const auto& w : FeatureWindows(p)) windows.push_back(&w.form);
    for (forms::Form* f : windows)
        if (f->Loaded() && f->Visible() && f->State() == forms::WindowState::kMinimized)
            acts.push_back({3, "restore " + f->Name(), [f] { f->BringForward(); }});
    acts.push_back({1, "second start", [this] { s_.program->ComeForward(); }});
    // Elsewhere on the desktop.
    acts.push_back({2, "uses another program", [] {}});
}

bool PersonActor::TowardsAfk() {
    auto& p = *s_.program;
    auto& afk = p.Afk();
    if (OnScreen(afk)) return true;
    Touch();
    if (afk.Loaded() && afk.Visible() && afk.State() == forms::WindowState::kMinimized) {
        afk.BringForward();
    } else if (OnScreen(p.Splash())) {
        QueueFirstHandle();
        p.Splash().KeyPress();
    } else if (OnScreen(p.Welcome())) {
        for (const frame::Feature& f : frame::kFeatures)
            if (std::string_view(f.form) == "Form3") Menu("idle", std::string(f.menuItem));
    } else {
        for (const auto& w : FeatureWindows(p))
            if (OnScreen(w.form)) {
                w.back.Click();
                return false;
            }
        p.ComeForward();
    }
    return false;
}

void PersonActor::LeaveAway(platform::Millis backAt) {
    auto& afk = s_.program->Afk();
    Touch();
    if (afk.Check1.Value() != forms::kTicked) afk.Check1.Click();
    if (view::AfkScanning(*s_.program) && !view::AfkStartedByItself(*s_.program)) {
        Counting pressing(pressingAfk_);
        ++afkPresses_;
        afk.SSCommand3.Click();
    }
    afk.Text2.TextFromUser("1");
    if (afk.Check2.Value() != forms::kTicked) afk.Check2.Click();
    backAt_ = backAt;
}

void PersonActor::ComeBack() {
    Touch();
    backAt_ = -1;
}

void PersonActor::Leave(std::vector<Act>& acts) {
    auto& rng = s_.rng;
    acts.push_back({1, "leaves the machine", [this, &rng] {
                        const auto band = rng.Below(100);
                        const platform::Millis away = band < 40   ? rng.Between(10'000, 120'000)
                                                      : band < 85 ? rng.Between(120'000, 480'000)
                                                                  : rng.Between(480'000, 1'800'000);
                        s_.Trace("  for " + std::to_string(away) + " ms");
                        backAt_ = s_.Now() + away;
                    }});
}

void PersonActor::Exit(int how) {
    auto& p = *s_.program;
    Touch();
    backAt_ = -1;
    s_.forms.boxDuration = 0;
    if (!p.Welcome().Loaded() || how == 4) {
        if (p.Splash().Visible()) p.Splash().Unload();
        else p.Afk().SessionEnding();
        return;
    }
    if (how == 0) ClickLabel(p.Welcome(), p.Welcome().Label5);
    else if (how == 1) {
        s_.forms.ChooseInPopup("mnu_Exit");
        menusMade_ = true;
        ClickLabel(p.Welcome(), p.Welcome().Label4);
    } else if (how == 2) p.Welcome().Unload();
    else p.Welcome().SessionEnding();
}

}  // namespace gi::testing::fault
