// The message boxes through which every part of the program reports. Each box
// goes through one process-wide responder: by default the program's message
// dialog, shown modally; tests install one that records and answers; in quiet
// mode every box is written to the console and answered with its default
// button, so that nothing waits for a user who is not there.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

namespace kqx
{
// Style bits of a box: buttons, icon, the closing custom button, details.
enum MessageStyle : unsigned
{
    MsgOk = 0x1,              // wxID_OK
    MsgCancel = 0x2,          // wxID_CANCEL
    MsgYes = 0x8,             // wxID_YES
    MsgNo = 0x10,             // wxID_NO
    MsgYesToAll = 0x20,       // wxID_YESTOALL
    MsgNoToAll = 0x40,        // wxID_NOTOALL
    MsgAbort = 0x80,          // wxID_ABORT
    MsgRetry = 0x100,         // wxID_RETRY
    MsgIgnore = 0x200,        // wxID_IGNORE
    MsgClose = 0x400,         // wxID_CLOSE
    MsgIconWarning = 0x10000,
    MsgIconError = 0x20000,
    MsgIconQuestion = 0x40000,
    MsgIconInformation = 0x80000,
    MsgCustom1Closes = 0x100000,  // Escape and the close box choose custom button 1
    MsgCustom2Closes = 0x200000,
    MsgCustom3Closes = 0x400000,
    MsgCustom4Closes = 0x800000,
    MsgFocusNo = 0x2000000,   // the No button has the keyboard focus
    MsgDetails = 0x10000000,  // a detail list and a resizing border
};

struct MessageButton
{
    int id = 0;
    wxString label;
};

// The buttons that a style's bits ask for, in the order of the dialog.
std::vector<MessageButton> StandardMessageButtons(unsigned style);
// The custom pairs that give a button: a non-zero id and a label.
std::vector<MessageButton> CustomMessageButtons(const std::vector<MessageButton>& pairs);
// The button that has the keyboard focus: No when focusNo asks for it and there
// is one, else the first button; wxID_CANCEL (the close box) when there is none.
int DefaultMessageButton(const std::vector<MessageButton>& buttons, bool focusNo);

// One box as the program asks for it.
struct MessageBoxRequest
{
    wxWindow* parent = nullptr;
    wxString message;
    wxString caption;
    unsigned style = 0;
    bool custom = false;                     // custom pairs instead of the style's buttons
    std::vector<MessageButton> customPairs;  // the four pairs as the caller gave them
    std::vector<MessageButton> buttons;      // the buttons shown, in order, labelled as when shown
    bool hasDetails = false;
    wxArrayString details;
    // When set, the box ends by itself, answered with endAnswer, once this
    // becomes true: a warning goes when what it warns of has gone. The dialog
    // asks it every little while as long as no other box is over it; a
    // responder may ask it too.
    std::function<bool()> endsWhen;
    int endAnswer = 0;

    // The button that has the keyboard focus (DefaultMessageButton).
    int DefaultButton() const;
};

// Answers a box with the id of the button that ended it.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
// Installs the responder for every box and returns the one before; an empty
// responder shows the message dialog.
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);
// The quiet rule of batch mode: every box to the console, answered with its
// default button, before any responder is asked.
void SetMessageBoxesQuiet(bool quiet);
bool AreMessageBoxesQuiet();
// The message dialog itself: built, shown modally and destroyed.
int ShowMessageDialog(const MessageBoxRequest& request);

// The show functions; each returns the id of the button that ended the box.
int ShowMessageBox(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style);
// The box as the quiet rule answers it, whatever the rule's setting: written
// to the console and answered with its default button. For the questions that
// a run without a user must not put to anyone.
int AnswerMessageBoxQuietly(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style);
int ShowMessageBoxOneButton(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                            int id, const wxString& label);
// Custom buttons with the ids wxID_OK and wxID_ABORT.
int ShowMessageBoxTwoButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                             const wxString& label1, const wxString& label2);
// Custom buttons with the ids wxID_SAVE, id2 and wxID_ABORT.
// details (may be null) become the detail list.
int ShowMessageBoxThreeButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                               const wxString& label1, int id2, const wxString& label2, const wxString& label3,
                               const wxArrayString* details = nullptr);
int ShowMessageBoxFourButtons(wxWindow* parent, const wxString& message, const wxString& caption, unsigned style,
                              int id1, const wxString& label1, int id2, const wxString& label2, int id3,
                              const wxString& label3, int id4, const wxString& label4);
// Under the error caption; details (may be null) become the detail list.
int ShowErrorMessageBox(wxWindow* parent, const wxString& message, const wxArrayString* details, unsigned style);
// Under the error caption, ended by itself with endAnswer once endsWhen becomes true.
int ShowErrorMessageBoxUntil(wxWindow* parent, const wxString& message, unsigned style,
                             std::function<bool()> endsWhen, int endAnswer);

// "Error - " and the application's name.
wxString GetErrorCaption();

// Reports of software faults (E99998, E99999); the program goes on.
void ReportDefaultCase(long value, const char* file, int line);
void ReportInternalError(const char* file, int line);
}
