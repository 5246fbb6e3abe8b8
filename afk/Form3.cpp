#include "afk/Form3.h"

#include "frame/FeatureFrame.h"
#include "frame/Pictures.h"
#include "frame/Program.h"
#include "hostkit/ChatLine.h"
#include "hostkit/AfkSettings.h"
#include "frame/RoomLine.h"
#include "hostkit/ProfileString.h"

namespace gi::afk {

namespace {

// Both timers run as often as the timer service allows.
constexpr platform::Millis kEveryTick = 1;
// Timer2 only waits for Check1 to be ticked, and a tick of the box wakes it: its naps can be long.
constexpr platform::Millis kBoxWatchNap = 10'000;
constexpr int kMinute = 60'000;
// Lines of a multi-line box, as the edit control breaks them.
constexpr std::string_view kLineBreak = "\r\n";

// Only the first five characters decide, so lower-casing them as ASCII is enough: the rest of
// the line may be anything, in any script.
bool IsMessage(std::string_view said) {
    constexpr std::string_view kPrefix = "/msg ";
    if (said.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        char c = said[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kPrefix[i]) return false;
    }
    return true;
}

}  // namespace

Form3::Form3(frame::Program& program)
    : Form(program.Forms(), "Form3", {4500, 8715}, frame::kAfkPicture),
      Timer1(program.Platform().loop, kEveryTick),
      Timer2(program.Platform().loop, kEveryTick),
      Chat1(program.Watcher()),
      program_(program),
      // The reason is read from Text1 each time a reply is typed: an edit counts at once.
      responder_(program.Platform(), [this] { return Text1.Text(); }),
      periodMinutes_(static_cast<int>(hostkit::ImResponder::kDefaultPeriod / kMinute)),
      away_(program.Platform(), Check2, Text2, Text3,
            {.start = [this] { SSCommand1_Click(); },
             .stop = [this] { SSCommand3_Click(); },
             .tally = [this] { return AwayWatch::Tally{List1.ListCount(), responder_.Answered()}; },
             .bringForward = [this] { ComeForward(); }}) {
    frame::WireFrame(program_, *this, Label3, SSCommand4, SSCommand2);
    Text3.SetReadOnly(true);
    Text5.SetReadOnly(true);
    // Uncaptioned on the window: named for screen readers.
    List2.SetReaderName("Messages");
    Text3.SetReaderName("While you were away");
    // The two number boxes sit between a caption and "minutes": a reader that names them from
    // one label alone says half the setting.
    Text4.SetReaderName("Answer each person once every N minutes");
    Text2.SetReaderName("Start by itself after N minutes away");
    // What the person typed in an earlier run, as they left it.
    const hostkit::AfkSettings kept = hostkit::ReadAfkSettings(program_.Platform());
    Text1.SetText(kept.reason);
    Check1.SetValue(kept.respondToIms ? forms::kTicked : forms::kUnticked);
    periodMinutes_ = kept.replyPeriodMinutes;
    responder_.SetPeriod(static_cast<platform::Millis>(periodMinutes_) * kMinute);
    Text4.SetText(std::to_string(periodMinutes_));
    ReadBack();
    program_.Account().on_row = [this](const hostkit::AwayRow& row) { ShowRow(row); };
    responder_.on_report = [this](const hostkit::ImResponder::Report& report) { Report(report); };
    SSCommand1.on_click = [this] { SSCommand1_Click(); };
    SSCommand3.on_click = [this] { SSCommand3_Click(); };
    SSCommand5.on_click = [this] { SSCommand5_Click(); };
    // Start announces the absence in the room each time it is pressed, and the box below the
    // reason decides whether IMs are answered: Enter after the reason goes on to that box
    // instead of starting at once.
    Text1.on_enter = [this] { Focus(Check1); };
    Chat1.on_chat_msg = [this](const std::string& name, const std::string& said) { Chat1_ChatMsg(name, said); };
    Timer1.on_timer = [this] { Timer1_Timer(); };
    Timer2.on_timer = [this] { Timer2_Timer(); };
    // The watch naps between ticks; a tick of the box is what it waits for, so it wakes it.
    // Ticked or not is kept at once: it is a choice, not typing under way.
    Check1.on_click = [this] {
        Timer2.Wake();
        StoreSettings();
    };
}

// The account outlives the window (the program's); its rows have nowhere to go after it.
Form3::~Form3() { program_.Account().on_row = nullptr; }

void Form3::ReadBack() {
    const hostkit::AwayAccount& account = program_.Account();
    for (const hostkit::AwayRow& row : account.Rows())
        if (row.kind == hostkit::AwayKind::kMessageCollected) {
            List1.AddItem(row.who);
            List2.AddItem(row.text);
        }
    const auto& rows = account.Rows();
    const std::size_t first = rows.size() > kShownRows ? rows.size() - kShownRows : 0;
    std::string shown;
    for (std::size_t i = first; i < rows.size(); ++i) {
        if (!shown.empty()) shown += kLineBreak;
        shown += account.Line(rows[i]);
    }
    shownRows_ = rows.size() - first;
    Text5.SetText(std::move(shown));
}

void Form3::ShowRow(const hostkit::AwayRow& row) {
    std::string line = Text5.Text().empty() ? std::string() : std::string(kLineBreak);
    line += program_.Account().Line(row);
    if (shownRows_ < kShownRows) {
        ++shownRows_;
        return Text5.AppendText(line);
    }
    // The box is full: it drops its first line (one replace of a few kilobytes per row, at the
    // pace rows come).
    const std::string& all = Text5.Text();
    const std::size_t firstBreak = all.find(kLineBreak);
    std::string kept = firstBreak == std::string::npos ? std::string() : all.substr(firstBreak + kLineBreak.size());
    if (kept.empty()) line.erase(0, line.find_first_not_of(kLineBreak));
    Text5.SetText(kept + line);
}

void Form3::Report(const hostkit::ImResponder::Report& report) {
    auto& account = program_.Account();
    switch (report.outcome) {
        case hostkit::ImResponder::Outcome::Answered:
            account.ConversationAnswered(report.who, report.firstLine);
            return;
        case hostkit::ImResponder::Outcome::AnsweredRecently:
            account.ConversationLeftOpen(report.who, hostkit::LeftOpenWhy::kWithinPeriod);
            return;
        case hostkit::ImResponder::Outcome::AutomaticReply:
            account.ConversationLeftOpen(report.who, hostkit::LeftOpenWhy::kAutomaticReply);
            return;
        case hostkit::ImResponder::Outcome::ReplyBegun:
            account.ConversationLeftOpen(report.who, hostkit::LeftOpenWhy::kReplyBegun);
            return;
        case hostkit::ImResponder::Outcome::ReplyMayBeLost:
            account.TypedTextMayBeLost(report.who, report.typed);
            return;
        case hostkit::ImResponder::Outcome::OwnReplySeen:
            account.ConversationLeftOpen(report.who, hostkit::LeftOpenWhy::kOwnReplySeen);
            return;
    }
}

void Form3::StoreSettings() {
    // A store that fails is not told: the machine runs with what is on the window, and only the
    // next run will not show it (as with the idlers' boxes).
    hostkit::WriteAfkSettings(program_.Platform(),
                              {Text1.Text(), Check1.Value() == forms::kTicked, periodMinutes_});
}

void Form3::Send(std::string_view body) {
    frame::SendToRoom(program_, hostkit::StyledChatLine(body));
}

void Form3::SSCommand1_Click() {
    away_.Started();
    // The row first: the room hears of the absence only once the account holds it.
    auto& account = program_.Account();
    if (away_.StartedByItself())
        account.StartedByItself(away_.Minutes());
    else
        account.StartedByHand();
    ReadPeriod();
    StoreSettings();
    auto& p = program_.Platform();
    const std::string handle = hostkit::ReadUserHandle(p.profile, p.codec);
    Send(hostkit::HeadingBody("Gryvël AFK Machine"));
    Send(">" + std::string(hostkit::kFollowOrnament) + " " + handle + " is AFK because");
    Send(">Type /msg and a short message to leave " + handle + " a message");
    Chat1.StartScan();
    Timer2.SetEnabled(true);
    if (Check1.Value() == forms::kTicked) Timer1.SetEnabled(true);
}

void Form3::SSCommand3_Click() {
    away_.Stopped();
    program_.Account().Stopped();
    Send(hostkit::HeadingBody("Gryvël AFK Machine Off"));
    Chat1.StopScan();
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
}

void Form3::ComeForward() {
    // Shown as the menu shows it, in place of the welcome window, if it went back there.
    if (!Visible()) program_.OpenFromWelcome(*this);
    BringForward();
}

void Form3::Chat1_ChatMsg(const std::string& Screen_Name, const std::string& What_Said) {
    if (!IsMessage(What_Said)) return;
    // On disk before anyone is told it was added: a crash after the confirmation loses nothing.
    // A row the journal refused is still shown, with the account's note; the machine goes on.
    program_.Account().MessageCollected(Screen_Name, What_Said);
    List1.AddItem(Screen_Name);
    List2.AddItem(What_Said);
    Send(hostkit::kCreditBanner);
    Send(hostkit::FollowBody(Screen_Name + " your message was added"));
}

void Form3::Timer2_Timer() {
    if (Check1.Value() == forms::kTicked) Timer1.SetEnabled(true);
    Timer2.Sleep(kBoxWatchNap);
}

void Form3::SSCommand5_Click() {
    auto& forms = program_.Forms();
    if (!forms.AskYesNo(*this, "Clear the account of your time away? Its rows are removed from this window and "
                               "from the disk. The chat messages in the lists above stay."))
        return;
    if (!program_.Account().Clear()) {
        forms.MsgBox(*this, "The account could not be cleared: its file could not be emptied. Nothing was removed.");
        return;
    }
    shownRows_ = 0;
    Text5.SetText("");
}

void Form3::Timer1_Timer() {
    if (ReadPeriod()) StoreSettings();
    if (const platform::Millis nap = responder_.Tick()) Timer1.Sleep(nap);
}

bool Form3::ReadPeriod() {
    const int typed = hostkit::PeriodMinutesFromText(Text4.Text(), periodMinutes_);
    const bool changed = typed != periodMinutes_;
    periodMinutes_ = typed;
    responder_.SetPeriod(static_cast<platform::Millis>(periodMinutes_) * kMinute);
    return changed;
}

}  // namespace gi::afk
