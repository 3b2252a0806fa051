/*
 * Turns the show functions' arguments into a MessageBoxRequest and passes it to Respond, which
 * picks the console, an installed responder or the modal dialog. The request already holds the
 * resulting button list, so all three work from the same choice. The quiet flag and the responder
 * are shared by the whole process. A box with an end condition is watched by a timer while its
 * dialog is open.
 */
#include "common.wx/ui/kqxmessagebox.h"

#include "common.wx/ui/kqxconsole.h"
#include "common.wx/ui/kqxmessagedialog.h"
#include "common.wx/ui/kqxmodalstack.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menuitem.h>
#include <wx/msgout.h>
#include <wx/timer.h>

#include <optional>

namespace kqx
{
namespace
{
ResText ErrorCaption("ErrorMessage", "Title", "Error - $1");
// The placeholders are filled by position: value, file and line here, but file and line in the
// internal error below.
ResTextError DefaultCaseError("Application", "SW.DefaultCase",
                              "E99998 Software: Unexpected default case encountered, \nvalue=$1 in file \n'$2' \nat line $3");
ResTextError InternalError("Application", "SW.Internal",
                           "E99999 Software: Internal error encountered, \nin file \n'$1' \nat line $2");

// A toolkit with other numbers for these ids stops the build instead of changing the answers.
static_assert(wxID_OK == 5100 && wxID_CANCEL == 5101 && wxID_YES == 5103 && wxID_NO == 5104 &&
                  wxID_YESTOALL == 5113 && wxID_NOTOALL == 5114 && wxID_ABORT == 5115 && wxID_RETRY == 5116 &&
                  wxID_IGNORE == 5117 && wxID_CLOSE == 5001 && wxID_SAVE == 5003 && wxID_COPY == 5032,
              "the message boxes answer with the toolkit's standard ids");

// Links a style bit to the id it answers with. The label is a reference, so its text is fetched
// when a button list is made, not when this table is built.
struct StandardButton
{
    unsigned bit;
    int id;
    const ResText& label;
};

// In the order of the button row.
const StandardButton StandardButtons[] = {
    {MsgOk, wxID_OK, StdText::ButtonOk},
    {MsgCancel, wxID_CANCEL, StdText::ButtonCancel},
    {MsgYes, wxID_YES, StdText::ButtonYes},
    {MsgNo, wxID_NO, StdText::ButtonNo},
    {MsgYesToAll, wxID_YESTOALL, StdText::ButtonYesToAll},
    {MsgNoToAll, wxID_NOTOALL, StdText::ButtonNoToAll},
    {MsgAbort, wxID_ABORT, StdText::ButtonAbort},
    {MsgRetry, wxID_RETRY, StdText::ButtonRetry},
    {MsgIgnore, wxID_IGNORE, StdText::ButtonIgnore},
    {MsgClose, wxID_CLOSE, StdText::ButtonClose},
};

// What decides the answer: quiet goes before respond, and an empty respond means the message
// dialog.
struct Responder
{
    MessageBoxResponder respond;
    bool quiet = false;
};

Responder& TheResponder()
{
    static Responder responder;
    return responder;
}

ResText QuietAnswer("Application", "quiet.answer", "Nobody answers in batch mode: the answer \"$1\" was taken.");

// Batch mode: the box goes to the console and its default button answers it.
// A question is an error line, as the other lines that tell why a run did not
// do its work, with its details indented below it, and a line of its own says
// which answer was taken.
int AnswerQuietly(const MessageBoxRequest& request)
{
    const int answer = request.DefaultButton();
    // With one button or none there was no choice to report, so the text goes out without a line
    // about the answer.
    if (request.buttons.size() < 2)
    {
        wxString text = request.caption + ": " + request.message + "\n";
        for (const wxString& line : request.details)
            text += "    " + line + "\n";
        wxMessageOutputStderr().Output(text);
        return answer;
    }
    wxString message = request.message;
    // Trim cuts the blanks and line ends at the end before the inner line ends become blanks:
    // "A\nB\n" gives "A B", with no blank left behind.
    message.Trim();
    message.Replace("\n", " ");
    wxString text = request.caption + ": " + message;
    for (const wxString& line : request.details)
        text += "\n    " + line;
    ConsoleWriteError(text);
    // GetLabelText drops the mnemonic mark, so "&Yes" is reported as "Yes".
    for (const MessageButton& button : request.buttons)
        if (button.id == answer)
            ConsoleWriteError(QuietAnswer.Format1(wxMenuItem::GetLabelText(button.label)));
    return answer;
}

int Respond(const MessageBoxRequest& request)
{
    const Responder& responder = TheResponder();
    if (responder.quiet)
        return AnswerQuietly(request);
    return responder.respond ? responder.respond(request) : ShowMessageDialog(request);
}

MessageBoxRequest MakeRequest(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style)
{
    MessageBoxRequest request;
    request.parent = parent;
    request.message = message;
    request.caption = caption;
    request.style = style;
    request.buttons = StandardMessageButtons(style);
    return request;
}

// Null leaves the request without a detail list, while an empty array still counts as one and sets
// the style bit.
void AddDetails(MessageBoxRequest& request, const wxArrayString* details)
{
    if (!details)
        return;
    request.style |= MsgDetails;
    request.hasDetails = true;
    request.details = *details;
}

// Replaces the buttons that MakeRequest took from the style. The shown buttons are worked out
// before the pairs are moved into the request, since the move empties them.
int RespondCustom(MessageBoxRequest request, std::vector<MessageButton> pairs)
{
    request.custom = true;
    request.buttons = CustomMessageButtons(pairs);
    request.customPairs = std::move(pairs);
    return Respond(request);
}

// How often a box that ends by itself asks whether it has ended.
const int EndsWhenIntervalMs = 200;

// Leaves only the name, so a path such as "ui/a.cpp" is reported as "a.cpp".
wxString FileName(const char* file)
{
    return wxFileName(wxString(file)).GetFullName();
}
}

// The table gives the order, not the value of the bits or the way the caller combined them: MsgNo
// | MsgYes is 0x18 and gives Yes, then No.
std::vector<MessageButton> StandardMessageButtons(unsigned style)
{
    std::vector<MessageButton> buttons;
    for (const StandardButton& button : StandardButtons)
        if (style & button.bit)
            buttons.push_back({button.id, button.label.GetText()});
    // A box without a button could not be closed at all.
    if (buttons.empty())
        buttons.push_back({wxID_CLOSE, StdText::ButtonClose.GetText()});
    return buttons;
}

std::vector<MessageButton> CustomMessageButtons(const std::vector<MessageButton>& pairs)
{
    std::vector<MessageButton> buttons;
    // A pair with id 0 or an empty label is a free place, not a button; the others keep their
    // order.
    for (const MessageButton& pair : pairs)
        if (pair.id != 0 && !pair.label.empty())
            buttons.push_back(pair);
    return buttons;
}

// For Yes and No the result is wxID_YES, or wxID_NO with focusNo; for OK and Cancel focusNo
// changes nothing, as there is no No button.
int DefaultMessageButton(const std::vector<MessageButton>& buttons, bool focusNo)
{
    if (buttons.empty())
        return wxID_CANCEL;
    if (focusNo)
        for (const MessageButton& button : buttons)
            if (button.id == wxID_NO)
                return wxID_NO;
    return buttons.front().id;
}

int MessageBoxRequest::DefaultButton() const
{
    // Custom buttons ignore MsgFocusNo, even when one of them has the id wxID_NO, so their first
    // button is the default.
    return DefaultMessageButton(buttons, !custom && (style & MsgFocusNo));
}

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder)
{
    // After the swap the parameter holds the former responder, which the caller can keep and
    // install again later.
    std::swap(TheResponder().respond, responder);
    return responder;
}

void SetMessageBoxesQuiet(bool quiet)
{
    TheResponder().quiet = quiet;
}

bool AreMessageBoxesQuiet()
{
    return TheResponder().quiet;
}

int ShowMessageDialog(const MessageBoxRequest& request)
{
    std::vector<MessageButton> pairs = request.customPairs;
    // The custom constructor takes exactly four pairs. Missing ones are filled with id 0 and an
    // empty label: two buttons leave pairs[2] and pairs[3] blank. Pairs beyond the fourth are
    // dropped.
    pairs.resize(4);
    // The optional lets one variable be built by either constructor; the dialog is destroyed on
    // return.
    std::optional<MessageDialog> dialog;
    if (request.custom)
        dialog.emplace(request.parent, request.message, request.caption, request.style, pairs[0].id, pairs[0].label,
                       pairs[1].id, pairs[1].label, pairs[2].id, pairs[2].label, pairs[3].id, pairs[3].label);
    else
        dialog.emplace(request.parent, request.message, request.caption, request.style);
    if (request.hasDetails)
        dialog->SetDetails(&request.details);
    MessageDialog* shown = &*dialog;
    // Declared after the dialog, so it is destroyed, and thereby stopped, before the dialog that
    // receives its events.
    wxTimer ending(shown);
    if (request.endsWhen)
    {
        // Only the innermost modal loop can be left: while a box opened over
        // this one is open, this one waits, and ends once that has closed.
        ModalStack::Follow();
        // Bound to this timer's id, so that other timers of the dialog do not reach the handler.
        // The request may be captured by reference because ShowModal does not return before the
        // box has ended.
        shown->Bind(
            wxEVT_TIMER,
            [shown, &request](wxTimerEvent&) {
                // The order matters: while another box is on top, endsWhen is not even called.
                if (ModalStack::IsInnermost(shown) && request.endsWhen())
                    shown->EndModal(request.endAnswer);
            },
            ending.GetId());
        ending.Start(EndsWhenIntervalMs);
        // A box asked for meanwhile (one that waits for the dialogs that end
        // by themselves) comes after this one, not over it: under it this
        // one could not end, and would stay open beside it.
        ModalStack::NoteSelfEnding(shown);
    }
    const int answer = dialog->ShowModal();
    // Takes back NoteSelfEnding while the dialog still exists, as the pointer is of no use after
    // the return.
    if (request.endsWhen)
        ModalStack::ForgetSelfEnding(shown);
    return answer;
}

int ShowMessageBox(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style)
{
    return Respond(MakeRequest(parent, message, caption, style));
}

// Goes past Respond, so neither the quiet flag nor an installed responder has a say.
int AnswerMessageBoxQuietly(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style)
{
    return AnswerQuietly(MakeRequest(parent, message, caption, style));
}

int ShowMessageBoxOneButton(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                            int id, const wxString& label)
{
    return RespondCustom(MakeRequest(parent, message, caption, style), {{id, label}});
}

int ShowMessageBoxTwoButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                             const wxString& label1, const wxString& label2)
{
    return RespondCustom(MakeRequest(parent, message, caption, style), {{wxID_OK, label1}, {wxID_ABORT, label2}});
}

int ShowMessageBoxThreeButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                               const wxString& label1, int id2, const wxString& label2, const wxString& label3,
                               const wxArrayString* details)
{
    // The details must be in the request before RespondCustom, which takes a copy of it.
    MessageBoxRequest request = MakeRequest(parent, message, caption, style);
    AddDetails(request, details);
    return RespondCustom(request, {{wxID_SAVE, label1}, {id2, label2}, {wxID_ABORT, label3}});
}

int ShowMessageBoxFourButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                              int id1, const wxString& label1, int id2, const wxString& label2, int id3,
                              const wxString& label3, int id4, const wxString& label4)
{
    return RespondCustom(MakeRequest(parent, message, caption, style),
                         {{id1, label1}, {id2, label2}, {id3, label3}, {id4, label4}});
}

int ShowErrorMessageBox(wxWindow* parent, const wxString& message, const wxArrayString* details, unsigned style)
{
    MessageBoxRequest request = MakeRequest(parent, message, GetErrorCaption(), style);
    AddDetails(request, details);
    return Respond(request);
}

int ShowErrorMessageBoxUntil(wxWindow* parent, const wxString& message, unsigned style,
                             std::function<bool()> endsWhen, int endAnswer)
{
    // Quiet mode does not look at endsWhen: there the result is the default button, not endAnswer.
    // A caller that needs to tell the two apart must give endAnswer an id that no button has.
    MessageBoxRequest request = MakeRequest(parent, message, GetErrorCaption(), style);
    request.endsWhen = std::move(endsWhen);
    request.endAnswer = endAnswer;
    return Respond(request);
}

wxString GetErrorCaption()
{
    // Without an application object the name is empty, and the caption still has its fixed part.
    return ErrorCaption.Format1(wxTheApp ? wxTheApp->GetAppName() : wxString());
}

// Blocks until the box is answered, then returns to the caller. Close is the only button, so in
// quiet mode the text is written without an answer line and nothing waits.
void ReportDefaultCase(long value, const char* file, int line)
{
    ShowErrorMessageBox(nullptr,
                        DefaultCaseError.Format3(wxString::Format("%ld", value), FileName(file),
                                                 wxString::Format("%d", line)),
                        nullptr, MsgIconError | MsgClose);
}

void ReportInternalError(const char* file, int line)
{
    ShowErrorMessageBox(nullptr, InternalError.Format2(FileName(file), wxString::Format("%d", line)), nullptr,
                        MsgIconError | MsgClose);
}
}
