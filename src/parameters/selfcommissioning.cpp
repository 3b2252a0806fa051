/*
 * Guides the user through a motor measurement, from the preconditions to the result, as a wizard
 * whose later pages are changed by the drive and not by the user. A timer asks the document for
 * the drive state; the page shown listens for the answers, feeds them to the step rules and moves
 * the wizard accordingly. Each change of page goes through one override that lets the old page
 * clean up before the new one sets itself up. The start command's answer takes a separate way
 * through a relay object, and a wizard closed during a measurement hands over to a follower.
 */
#include "parameters/selfcommissioning.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/textsizerwrapper.h"
#include "core/inverterdocument.h"
#include "frames/brandtexts.h"
#include "frames/programfiles.h"
#include "movrix/movrixstartselfcomreplywxevent.h"
#include "nubraxo/nubraxoparametersetwxevent.h"
#include "parameters/documentlink.h"
#include "parameters/selfcomfollower.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace
{
using namespace SelfComSteps;

namespace SelfComText
{
kqx::ResText Title("SelfComm", "title", "Self Commissioning");
kqx::ResText Intro("SelfComm", "intro",
                   "The $1 Self Commissioning is a process that automatically sets the motor parameters.\nIt will "
                   "start the inverter and measure the connected motor to identify its parameters.\n\nThis wizard "
                   "will guide you through this process.");
kqx::ResText Release("SelfComm", "release",
                     "To allow for measurement the inverter must be in state $1, \nthus the release input must be "
                     "asserted.");
kqx::ResText AssertRelease("SelfComm", "assertrelease", "Please assert the release input!");
kqx::ResText ErrorRelease("SelfComm", "errorrelease", "Please clear faults!");
kqx::ResText UnknownState("SelfComm", "unknownstate", "Self commissioning not possible for this state");
kqx::ResText Standstill("SelfComm", "standstill", "Correct measurement is possible in standstill only.");
kqx::ResText StandstillOk("SelfComm", "standstillok", "Please make sure that the motor doesn't rotate.");
kqx::ResText AssertStandstill("SelfComm", "assertstandstill", "Please switch off the inverter!");
kqx::ResText Start("SelfComm", "start",
                   "The $1 Self Commissioning is ready to start. This will activate the inverter output!\nIt, too, "
                   "might cause the motor to turn!\n\nPlease press button \"Next\" to start.");
kqx::ResText Activating("SelfComm", "activating", "Activating measurement ...\n\nPlease stand by.");
kqx::ResText Active("SelfComm", "active", "Measurement active ...\n\nPlease stand by.");
kqx::ResText Init("SelfComm", "init", "Initializing parameters ...\n\nPlease stand by.");
kqx::ResText Done("SelfComm", "done", "The $1 Self Commissioning is finished sucessfully.");
kqx::ResText ErrorActivate("SelfComm", "error activate", "ERROR:\nThe $1 Self Commissioning cannot be activated.");
kqx::ResText ErrorConnection("SelfComm", "error connection", "ERROR:\nThe connection to the device is lost!");
// Closing the wizard does not stop a measurement that has begun.
kqx::ResText CancelMeasuring("SelfComm", "cancel measuring",
                             "The drive may go on measuring and turn the motor until it finishes or its release "
                             "input is removed. Closing this wizard does not stop it.\n\nClose the wizard anyway?");
}

const wxColour SelfComAttentionColour(255, 215, 0);
const wxColour SelfComErrorColour(255, 64, 64);
const int SelfComHintBorder = 20;
const int SelfComStateCtrlWidth = 160;
const char* const SelfComSourceName = "selfcommissioning";
const char* const SelfComBitmapName = "selfcom.png";
constexpr int SelfComQuestionStyle = kqx::MsgIconQuestion | kqx::MsgYes | kqx::MsgNo | kqx::MsgFocusNo;
// The message box result that means consent. Any other result keeps the wizard open.
constexpr int SelfComAnswerYes = 5103;

// One interval shared by the whole program. A wizard reads it once when it is built, so a change
// does not alter the timer of a wizard already open.
int& SelfComPollInterval()
{
    static int interval = SelfCommissioning::PollIntervalMs;
    return interval;
}

wxString SelfComBrandName()
{
    return BrandText::Name.GetText();
}

wxString SelfComHintLabel(HintText text)
{
    switch (text)
    {
    case HintText::AssertRelease: return " " + SelfComText::AssertRelease.GetText() + " ";
    case HintText::ClearFaults: return " " + SelfComText::ErrorRelease.GetText() + " ";
    case HintText::UnknownState: return " " + SelfComText::UnknownState.GetText() + " ";
    // The one hint shown without the blanks around it.
    case HintText::StandstillOk: return SelfComText::StandstillOk.GetText();
    case HintText::SwitchOff: return " " + SelfComText::AssertStandstill.GetText() + " ";
    default: return wxString();
    }
}

// Without a colour of its own the hint takes the page's background, which also wipes the colour of
// an earlier hint.
wxColour SelfComHintColourOf(HintColour colour, const wxWindow* page)
{
    switch (colour)
    {
    case HintColour::Attention: return SelfComAttentionColour;
    case HintColour::Error: return SelfComErrorColour;
    default: return page->GetBackgroundColour();
    }
}

void EnableSelfComButton(wxWindow* wizard, int id, bool enable)
{
    if (wxWindow* button = wizard->FindWindow(id))
        button->Enable(enable);
}

// The drive answers the start on the communication thread, maybe only after
// the wizard closed: the answer goes to this handler, which lives as long as
// the program, and reaches the activation page only while it exists and waits.
class SelfComStartReplyRelay : public wxEvtHandler
{
public:
    SelfComStartReplyRelay()
    {
        // The two families answer the start with different events, but both carry a result number
        // in which 0 means that the start was accepted.
        Bind(EVT_MOVRIX_START_SELF_COM_REPLY,
             [this](MovrixStartSelfComReplyWxEvent& event) { Forward(event.GetResult()); });
        Bind(EVT_NUBRAXO_PARAMETER_SET, [this](NubraxoParameterSetWxEvent& event) { Forward(event.GetResult()); });
    }
    static SelfComStartReplyRelay& Get()
    {
        // Never deleted: a late answer may still be on its way at any time.
        static SelfComStartReplyRelay* relay = new SelfComStartReplyRelay;
        return *relay;
    }
    // Replaces the page waiting for an answer; null means that the next answer is dropped.
    void Wait(SelfComPageProcessActivate* page) { m_page = page; }

private:
    void Forward(int32_t result)
    {
        // The page is taken out before it is called, because its reaction changes the wizard page
        // and so comes back to Wait through Left. It also makes sure that one start is answered
        // once.
        SelfComPageProcessActivate* page = m_page;
        m_page = nullptr;
        if (page)
            page->OnStartReply(result);
    }

    // A weak reference turns null when the page is destroyed, so the long-lived relay never calls
    // a page that no longer exists.
    wxWeakRef<SelfComPageProcessActivate> m_page;
};
}

// The page base.

SelfComPage::SelfComPage(SelfCommissioning* wizard, InverterDocument* document)
    : wxWizardPageSimple(wizard), m_document(document), m_wizard(wizard)
{
    // All listened values arrive under one command id; the key of the value that changed travels
    // in the event's integer.
    Bind(wxEVT_COMMAND_ENTER, &SelfComPage::OnDocumentNotify, this, NotifyId);
}

SelfComPage::~SelfComPage()
{
    if (m_document)
        m_document->RemoveListener(this);
}

// Undoes what the page set up when it was entered. The Next button belongs to the wizard and not
// to the page, so a page that disabled it must release it here or the following page would inherit
// the lock. An override has to call this version too.
void SelfComPage::Left()
{
    m_errorCodeAsked = false;
    if (m_document)
        m_document->RemoveListener(this);
    EnableSelfComButton(m_wizard, wxID_FORWARD, true);
}

Family SelfComPage::GetFamily() const
{
    return SelfComFamilyOf(m_document);
}

uint32_t SelfComPage::GetDriveState() const
{
    return m_document ? m_document->GetParameterULong(DriveStateId, "value", 0) : 0;
}

double SelfComPage::GetSpeed() const
{
    // The fallback of -1.0 keeps an unread speed apart from 0, which would look like a motor at
    // rest.
    return m_document ? m_document->GetParameterDouble(SpeedId, "value", -1.0) : -1.0;
}

bool SelfComPage::IsCurrent() const
{
    return m_wizard->GetCurrentPage() == this;
}

// Registrations add up while the page is shown and are all dropped together in Left, so a page has
// to listen again each time it is entered.
void SelfComPage::Listen(uint32_t key)
{
    if (m_document)
        m_document->AddListener(this, NotifyId, key);
}

// The sizer becomes the page's own and is returned so that a derived page can append its controls
// below the text.
wxSizer* SelfComPage::CreateText(const wxString& text)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(kqx::CreateWrappedTextSizer(this, text), 0, wxEXPAND);
    SetSizer(sizer);
    return sizer;
}

void SelfComPage::OnDocumentNotify(wxCommandEvent& event)
{
    const auto key = static_cast<uint32_t>(event.GetInt());
    // While a fault is being looked up, the answer with the error code is used here and not passed
    // on to the derived page.
    if (key == ErrorCodeId && m_errorCodeAsked)
    {
        if (IsCurrent())
            ShowErrorCodeText();
        return;
    }
    OnNotify(key);
}

void SelfComPage::ShowDriveFault()
{
    // The timer goes on polling during the lookup, so the same fault state may be notified again.
    // The flag keeps that from starting a second read.
    if (m_errorCodeAsked)
        return;
    // The first family's error code is read afresh before it is shown. If that read cannot be
    // started, or for the other family, the text is made from the code the document already holds.
    if (GetFamily() == Family::Movrix && m_document->ReadParameter(ErrorCodeId))
    {
        m_errorCodeAsked = true;
        Listen(ErrorCodeId);
        return;
    }
    ShowErrorCodeText();
}

void SelfComPage::ShowErrorCodeText()
{
    // The flag is cleared first, so that the lookup counts as finished before the wizard changes
    // to the error page.
    m_errorCodeAsked = false;
    GetWizard()->ShowError(m_document->GetDeviceErrorText(m_document->GetParameterLong(ErrorCodeId, "value", 0)));
}

// The pages.

SelfComPageIntro::SelfComPageIntro(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Intro.Format1(SelfComBrandName()));
}

SelfComPageRelease::SelfComPageRelease(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    // These question marks remain in the text when the document belongs to neither family.
    // Otherwise the name of the required state replaces them: state 3 for the first family and
    // state 0 for the second.
    wxString readyText("???");
    if (GetFamily() == Family::Movrix)
        readyText = document->GetActualStateText(3);
    else if (GetFamily() == Family::Nubraxo)
        readyText = document->GetActualStateText(0);
    wxSizer* sizer = CreateText(SelfComText::Release.Format1(readyText));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, document ? document->GetLabel(DriveStateId) : wxString()), 0,
             wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, SelfComHintBorder);
    m_stateCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(SelfComStateCtrlWidth, -1),
                                 wxTE_READONLY, wxDefaultValidator, "text");
    row->Add(m_stateCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, SelfComHintBorder);
    sizer->Add(row);
    m_hint = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(m_hint, 0, wxEXPAND | wxTOP | wxBOTTOM, SelfComHintBorder);
}

void SelfComPageRelease::Entered()
{
    if (GetFamily() != Family::None)
        Listen(DriveStateId);
    // The hint is worked out on entry from the state already held, so the page does not wait for
    // the next poll to show something and to set the Next button.
    UpdateHint();
}

void SelfComPageRelease::OnNotify(uint32_t key)
{
    if (key == DriveStateId)
        UpdateHint();
}

void SelfComPageRelease::UpdateHint()
{
    const Hint hint = ReleaseHint(GetFamily(), GetDriveState());
    EnableSelfComButton(GetWizard(), wxID_FORWARD, hint.next);
    const wxString label = SelfComHintLabel(hint.text);
    // Polling brings the same state again and again, so the label is redrawn only when its text
    // differs. The colour is set in the same branch: two hints with equal text but different
    // colours would not be told apart here.
    if (label != m_hint->GetLabel())
    {
        m_hint->SetLabel(label);
        m_hint->SetBackgroundColour(SelfComHintColourOf(hint.colour, this));
        m_hint->Refresh();
    }
    // This stays outside the comparison above, because the state can change while the hint remains
    // the same.
    if (m_document)
        m_document->UpdateDriveStateDisplay(m_stateCtrl);
}

SelfComPageStandstill::SelfComPageStandstill(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    wxSizer* sizer = CreateText(SelfComText::Standstill.GetText());
    m_hint = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(m_hint, 0, wxEXPAND | wxTOP | wxBOTTOM, SelfComHintBorder);
}

void SelfComPageStandstill::Entered()
{
    Listen(SpeedId);
    Listen(DriveStateId);
    UpdateHint();
}

void SelfComPageStandstill::OnNotify(uint32_t key)
{
    // Only a new speed refreshes the hint. A new drive state is used below, to see whether the
    // release step must be repeated.
    if (key == SpeedId)
        UpdateHint();
    // Passing false marks the change as a step backwards. Only the page shown may move the wizard.
    if (IsCurrent() && FromStandstill(GetFamily(), key, GetDriveState()) == Go::Release)
        GetWizard()->ShowPage(GetWizard()->GetReleasePage(), false);
}

void SelfComPageStandstill::UpdateHint()
{
    const Hint hint = StandstillHint(GetFamily(), GetDriveState(), GetSpeed());
    EnableSelfComButton(GetWizard(), wxID_FORWARD, hint.next);
    m_hint->SetLabel(SelfComHintLabel(hint.text));
    m_hint->SetBackgroundColour(SelfComHintColourOf(hint.colour, this));
    m_hint->Refresh();
}

SelfComPageStart::SelfComPageStart(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Start.Format2(SelfComBrandName(), kqx::StdText::ButtonNext.GetText()));
}

void SelfComPageStart::Entered()
{
    // Both preconditions are watched until the user presses Next, so the wizard can return to the
    // release or standstill page if one of them is lost in the meantime.
    Listen(SpeedId);
    Listen(DriveStateId);
}

void SelfComPageStart::OnNotify(uint32_t key)
{
    if (!IsCurrent())
        return;
    const Family family = GetFamily();
    if (family == Family::None)
    {
        kqx::ReportDefaultCase(0, SelfComSourceName, __LINE__);
        return;
    }
    switch (FromStart(family, key, GetDriveState(), GetSpeed()))
    {
    case Go::Release: GetWizard()->ShowPage(GetWizard()->GetReleasePage(), false); break;
    case Go::Standstill: GetWizard()->ShowPage(GetWizard()->GetStandstillPage(), false); break;
    default: break;
    }
}

SelfComPageProcessActivate::SelfComPageProcessActivate(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Activating.GetText());
}

void SelfComPageProcessActivate::Entered()
{
    // This page has no successor, so its forward button is labelled Finish. Left enabled, it would
    // let the user end the wizard as if the run had succeeded.
    EnableSelfComButton(GetWizard(), wxID_BACKWARD, false);
    EnableSelfComButton(GetWizard(), wxID_FORWARD, false);
    // The page is registered before the command goes out, so that even an immediate answer finds
    // it waiting.
    SelfComStartReplyRelay::Get().Wait(this);
    // Without a thread nothing answers: the timer's link test ends the wait.
    if (m_document)
        m_document->StartSelfCommissioning(&SelfComStartReplyRelay::Get());
}

void SelfComPageProcessActivate::Left()
{
    // Once the page is left, by an error or by cancelling, a late answer must not move the wizard
    // any more.
    SelfComStartReplyRelay::Get().Wait(nullptr);
    SelfComPage::Left();
}

void SelfComPageProcessActivate::OnStartReply(int32_t result)
{
    if (!IsCurrent())
        return;
    // Acceptance only means that the drive took the command. Whether the measurement works out is
    // judged from the drive state on the next page.
    if (result == 0)
        GetWizard()->ShowPage(GetWizard()->GetProcessActivePage());
    else
        GetWizard()->ShowError(SelfComText::ErrorActivate.Format1(SelfComBrandName()));
}

SelfComPageProcessActive::SelfComPageProcessActive(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Active.GetText());
}

void SelfComPageProcessActive::Entered()
{
    EnableSelfComButton(GetWizard(), wxID_BACKWARD, false);
    EnableSelfComButton(GetWizard(), wxID_FORWARD, false);
    Listen(DriveStateId);
    // The drive may already be measuring when this page appears. Recording that from the state
    // held now lets a quick end of the measurement be recognised, and it overwrites what an
    // earlier visit left behind.
    m_measurement.runningSeen = IsRunning(GetFamily(), GetDriveState());
}

void SelfComPageProcessActive::OnNotify(uint32_t key)
{
    if (!IsCurrent() || key != DriveStateId)
        return;
    if (GetFamily() == Family::None)
    {
        kqx::ReportDefaultCase(0, SelfComSourceName, __LINE__);
        return;
    }
    switch (FromProcessActive(GetFamily(), GetDriveState(), m_measurement))
    {
    // The page stays in place while the error code is fetched; the change to the error page
    // follows when the code has arrived.
    case Go::Error:
        ShowDriveFault();
        break;
    case Go::ProcessReset: GetWizard()->ShowPage(GetWizard()->GetProcessResetPage()); break;
    default: break;
    }
}

SelfComPageProcessReset::SelfComPageProcessReset(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Init.GetText());
}

void SelfComPageProcessReset::Entered()
{
    EnableSelfComButton(GetWizard(), wxID_BACKWARD, false);
    EnableSelfComButton(GetWizard(), wxID_FORWARD, false);
    // Only the drive state matters here: the page waits for the drive to finish its initialisation
    // or to report a fault, and the buttons stay locked until then.
    Listen(DriveStateId);
}

void SelfComPageProcessReset::OnNotify(uint32_t key)
{
    if (!IsCurrent() || key != DriveStateId)
        return;
    if (GetFamily() == Family::None)
    {
        kqx::ReportDefaultCase(0, SelfComSourceName, __LINE__);
        return;
    }
    switch (FromProcessReset(GetFamily(), GetDriveState()))
    {
    // A fault while the drive initialises its parameters ends the run as one while it measures.
    case Go::Error:
        ShowDriveFault();
        break;
    case Go::Done: GetWizard()->ShowPage(GetWizard()->GetDonePage()); break;
    default: break;
    }
}

SelfComPageDone::SelfComPageDone(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    CreateText(SelfComText::Done.Format1(SelfComBrandName()));
}

void SelfComPageDone::Entered()
{
    // Back is locked and Cancel hidden, so Finish is the only button left. It is usable because
    // the previous page enabled it again when it was left.
    EnableSelfComButton(GetWizard(), wxID_BACKWARD, false);
    if (wxWindow* cancel = GetWizard()->FindWindow(wxID_CANCEL))
        cancel->Hide();
    // The drive has changed its motor values by itself, so the document has to read them again to
    // stop showing the old ones.
    if (m_document)
        m_document->ReadFilterGroupParameters();
}

SelfComPageError::SelfComPageError(SelfCommissioning* wizard, InverterDocument* document)
    : SelfComPage(wizard, document)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void SelfComPageError::Entered()
{
    // The text is known only when an error occurs, so the content is built on each entry. The old
    // controls are destroyed first, and setting the new sizer deletes the previous one.
    DestroyChildren();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(kqx::CreateWrappedTextSizer(this, GetWizard()->GetErrorText()), 0, wxEXPAND);
    SetSizer(sizer);
    // The page is already visible at this point, so the new controls need an explicit layout to
    // get their places.
    Layout();
    EnableSelfComButton(GetWizard(), wxID_BACKWARD, false);
    // With Back and Next locked, the user can only cancel, and the run is then reported as not
    // finished.
    EnableSelfComButton(GetWizard(), wxID_FORWARD, false);
}

// The wizard.

wxBEGIN_EVENT_TABLE(SelfCommissioning, wxWizard)
    EVT_TIMER(SelfCommissioning::TimerId, SelfCommissioning::OnTimer)
    EVT_WIZARD_CANCEL(wxID_ANY, SelfCommissioning::OnCancel)
wxEND_EVENT_TABLE()

bool SelfCommissioning::Run(InverterDocument* document, wxWindow* parent)
{
    // The wizard lives on the heap and is removed with Destroy, which lets pending window events
    // drain before the object goes. The result is true only when the user left through Finish.
    auto* wizard = new SelfCommissioning(document, parent, MakeTitle(document), LoadSelfComBitmap());
    const bool finished = wizard->RunWizard(wizard->GetIntroPage());
    wizard->Destroy();
    return finished;
}

wxBitmap SelfCommissioning::LoadSelfComBitmap()
{
    const wxString path = GetResourcePath(SelfComBitmapName);
    wxImage image;
    // A missing or unreadable picture is no error: the wizard then appears without one. Testing
    // for the file first avoids the message that loading a missing image would log.
    if (!wxFileName::FileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY))
        return wxNullBitmap;
    return wxBitmap(image);
}

wxString SelfCommissioning::MakeTitle(InverterDocument* document)
{
    const wxString name = document ? document->GetUserReadableName() : wxString();
    return name + " - " + SelfComText::Title.GetText() + " : " + wxTheApp->GetAppName();
}

int SelfCommissioning::SetPollInterval(int ms)
{
    // The previous interval is returned so that a caller can put it back later.
    const int previous = SelfComPollInterval();
    SelfComPollInterval() = ms;
    return previous;
}

SelfCommissioning::SelfCommissioning(InverterDocument* document, wxWindow* parent, const wxString& title,
                                     const wxBitmap& bitmap)
    : wxWizard(parent, wxID_ANY, title, bitmap, wxDefaultPosition, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_document(document), m_timer(this, TimerId)
{
    m_introPage = new SelfComPageIntro(this, document);
    m_releasePage = new SelfComPageRelease(this, document);
    m_standstillPage = new SelfComPageStandstill(this, document);
    auto* startPage = new SelfComPageStart(this, document);
    auto* activatePage = new SelfComPageProcessActivate(this, document);
    m_processActivePage = new SelfComPageProcessActive(this, document);
    m_processResetPage = new SelfComPageProcessReset(this, document);
    m_donePage = new SelfComPageDone(this, document);
    m_errorPage = new SelfComPageError(this, document);
    // Adding the pages to the page area lets the wizard size itself for the largest of them,
    // including those not reachable through the chain.
    for (wxWizardPage* page : std::initializer_list<wxWizardPage*>{
             m_introPage, m_releasePage, m_standstillPage, startPage, activatePage, m_processActivePage,
             m_processResetPage, m_donePage, m_errorPage})
        GetPageAreaSizer()->Add(page);
    // Chain links two pages in both directions. The pages after activation get no links at all, so
    // only ShowPage calls lead to them.
    wxWizardPageSimple::Chain(m_introPage, m_releasePage);
    wxWizardPageSimple::Chain(m_releasePage, m_standstillPage);
    wxWizardPageSimple::Chain(m_standstillPage, startPage);
    // The measurement is not undone by going back.
    startPage->SetNext(activatePage);
    // An interval of zero or less turns polling off. No state is then requested by the wizard, and
    // no follower starts after a cancel either.
    if (SelfComPollInterval() > 0)
        m_timer.Start(SelfComPollInterval());
}

SelfCommissioning::~SelfCommissioning()
{
    m_timer.Stop();
}

bool SelfCommissioning::ShowPage(wxWizardPage* page, bool goingForward)
{
    // Showing the current page again must do nothing: leaving and entering it once more would, on
    // the activation page, send the start command a second time.
    if (page == GetCurrentPage())
        return true;
    if (auto* old = dynamic_cast<SelfComPage*>(GetCurrentPage()))
        old->Left();
    if (!wxWizard::ShowPage(page, goingForward))
        return false;
    // The order matters. The base class resets labels and the Back button when it changes the
    // page, so our labels come after it, and the page's Entered comes last to lock the buttons it
    // needs locked.
    UpdateButtons();
    if (auto* shown = dynamic_cast<SelfComPage*>(page))
        shown->Entered();
    return true;
}

void SelfCommissioning::ShowError(const wxString& text)
{
    // The text has to be stored before the change, because the error page builds its content from
    // it on entry. If the error page is already shown, its first message stays.
    SetErrorText(text);
    ShowPage(m_errorPage);
}

void SelfCommissioning::UpdateButtons()
{
    // The page is null once the wizard has finished, hence the test before asking for its
    // successor. A page without a successor gets the Finish label.
    wxWizardPage* page = GetCurrentPage();
    if (auto* cancel = wxDynamicCast(FindWindow(wxID_CANCEL), wxButton))
        cancel->SetLabel(kqx::StdText::ButtonCancel.GetText());
    if (auto* next = wxDynamicCast(FindWindow(wxID_FORWARD), wxButton))
        next->SetLabel(page && page->GetNext() ? kqx::StdText::ButtonNext.GetText()
                                               : kqx::StdText::ButtonFinish.GetText());
    if (auto* back = wxDynamicCast(FindWindow(wxID_BACKWARD), wxButton))
        back->SetLabel(kqx::StdText::ButtonBack.GetText());
    Layout();
}

void SelfCommissioning::OnTimer(wxTimerEvent&)
{
    if (!m_document)
        return;
    // These calls only request values; the pages hear of the answers through their listeners. The
    // speed is requested here for the first family only.
    m_document->ReadParameter(DriveStateId);
    if (m_document->IsMovrixDocument())
        m_document->ReadParameter(SpeedId);
    wxWizardPage* page = GetCurrentPage();
    // The timer starts in the constructor, so a tick may come before the first page is shown. The
    // error and done pages already present an outcome, which a link lost later must not replace.
    if (!page || page == m_processActivePage || page == m_errorPage || page == m_donePage)
        return;
    if (!IsDocumentLinkUp(m_document))
        ShowError(SelfComText::ErrorConnection.GetText());
}

void SelfCommissioning::OnCancel(wxWizardEvent& event)
{
    auto* page = dynamic_cast<SelfComPage*>(GetCurrentPage());
    // The question appears only on pages that count as measuring. Elsewhere the wizard closes at
    // once, as nothing is running in the drive.
    if (page && page->IsMeasuring() &&
        kqx::ShowMessageBox(this, SelfComText::CancelMeasuring.GetText(), GetTitle(), SelfComQuestionStyle) != SelfComAnswerYes)
    {
        event.Veto();
        return;
    }
    if (!page)
        return;
    // Cancelling does not pass through ShowPage, so the clean-up is called here. On the activation
    // page it also withdraws the page from the relay.
    page->Left();
    // The drive goes on: the values it identifies are read once it is done.
    if (page->IsMeasuring())
        SelfComFollower::Start(m_document, page == m_processResetPage, SelfComPollInterval());
}
