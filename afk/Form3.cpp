#include "afk/Form3.h"

#include "frame/FeatureFrame.h"
#include "frame/Pictures.h"
#include "frame/Program.h"

namespace gi::afk {

namespace {

// Lines of a multi-line box, as the edit control breaks them.
constexpr std::string_view kLineBreak = "\r\n";

int Tick(bool ticked) { return ticked ? forms::kTicked : forms::kUnticked; }

}  // namespace

Form3::Form3(frame::Program& program)
    : Form(program.Forms(), "Form3", {4500, 8715}, frame::kAfkPicture), program_(program), away_(program.Away()) {
    frame::WireFrame(program_, *this, Label3, SSCommand4, SSCommand2);
    Text3.SetReadOnly(true);
    Text3.SetScrolls(false);
    Text5.SetReadOnly(true);
    // Uncaptioned on the window: named for screen readers.
    List2.SetReaderName("Messages");
    Text3.SetReaderName("While you were away");
    // The two number boxes sit between a caption and "minutes": a reader that names them from
    // one label alone says half the setting.
    Text4.SetReaderName("Answer each person once every N minutes");
    Text2.SetReaderName("Start by itself after N minutes away");

    Text1.SetText(away_.Reason());
    ShowSettings();
    Text3.SetText(away_.Summary());
    for (const away::AwayRow& row : away_.Account().Rows())
        if (row.kind == away::AwayKind::kMessageCollected) {
            List1.AddItem(row.who);
            List2.AddItem(row.text);
        }
    DrawAccount();

    away_.Bind({.reason = [this] { return Text1.Text(); },
                .replyPeriod = [this] { return Text4.Text(); },
                .awayMinutes = [this] { return Text2.Text(); }});
    listening_ = away_.Listen([this](const away::AwayEvent& event) { OnAwayEvent(event); });

    SSCommand1.on_click = [this] { away_.Start(); };
    SSCommand3.on_click = [this] { away_.Stop(); };
    SSCommand5.on_click = [this] { SSCommand5_Click(); };
    Check1.on_click = [this] { away_.SetRespondToIms(Check1.Value() == forms::kTicked); };
    Check2.on_click = [this] { away_.SetStartByItself(Check2.Value() == forms::kTicked); };
    Check3.on_click = [this] { away_.SetKeepNamedLines(Check3.Value() == forms::kTicked); };
    // Start announces the absence in the room each time it is pressed, and the box below the
    // reason decides whether IMs are answered: Enter after the reason goes on to that box
    // instead of starting at once.
    Text1.on_enter = [this] { Focus(Check1); };
}

// The session outlives the window (the program's): it reads no box of a window that is gone.
Form3::~Form3() {
    away_.Unlisten(listening_);
    away_.Unbind();
}

void Form3::ShowSettings() {
    Check1.SetValue(Tick(away_.RespondsToIms()));
    Text4.SetText(std::to_string(away_.ReplyPeriodMinutes()));
    Check2.SetValue(Tick(away_.StartsByItself()));
    Text2.SetText(std::to_string(away_.AwayMinutes()));
    Check3.SetValue(Tick(away_.KeepsNamedLines()));
}

void Form3::OnAwayEvent(const away::AwayEvent& event) {
    switch (event.kind) {
        case away::AwayEvent::Kind::kRow: return AddRow(*event.row);
        case away::AwayEvent::Kind::kCleared: return DrawAccount();
        case away::AwayEvent::Kind::kSummary: return Text3.SetText(away_.Summary());
        case away::AwayEvent::Kind::kSettings: return Text2.SetText(std::to_string(away_.AwayMinutes()));
        case away::AwayEvent::Kind::kBack: return;  // the program brings the window forward
        case away::AwayEvent::Kind::kRunning: return;  // the program puts it in the titles
    }
}

void Form3::DrawAccount() {
    const auto& account = away_.Account();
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

void Form3::AddRow(const away::AwayRow& row) {
    if (row.kind == away::AwayKind::kMessageCollected) {
        List1.AddItem(row.who);
        List2.AddItem(row.text);
    }
    if (shownRows_ < kShownRows) {
        ++shownRows_;
    } else {
        // The box is full: its first row goes where it is, and the new one is appended (the
        // box is never given its whole text again, whose cost grows with the rows it holds).
        // A row's line holds no line break of its own.
        const std::size_t firstBreak = Text5.Text().find(kLineBreak);
        Text5.RemoveHead(firstBreak == std::string::npos ? Text5.Text().size() : firstBreak + kLineBreak.size());
    }
    std::string line = Text5.Text().empty() ? std::string() : std::string(kLineBreak);
    line += away_.Account().Line(row);
    Text5.AppendText(line);
}

void Form3::SSCommand5_Click() {
    auto& forms = program_.Forms();
    if (!forms.AskYesNo(*this, "Clear the account of your time away? Its rows are removed from this window and "
                               "from the disk. The chat messages in the lists above stay."))
        return;
    if (!away_.Clear())
        forms.MsgBox(*this, "The account could not be cleared: its file could not be emptied. Nothing was removed.");
}

}  // namespace gi::afk
