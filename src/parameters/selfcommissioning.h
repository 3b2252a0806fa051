// The self-commissioning wizard: it checks that the connected drive is ready
// (release input asserted, no fault) and that the motor stands still, starts
// the drive's motor identification, follows the drive state while the drive
// measures and then initialises its parameters, and has the document read
// the parameters that the measurement set. It asks the drive for its state
// every 500 ms and leaves for the Error page when the link is lost.
//
// The decisions from drive state and speed are SelfComSteps'; the pages here
// show them. While the drive measures, Cancel asks first: closing the wizard
// does not stop the drive, and the values it identifies are read once it is
// done (SelfComFollower).
#pragma once
#include "parameters/selfcomsteps.h"

#include <wx/timer.h>
#include <wx/wizard.h>

class InverterDocument;
class wxStaticText;
class wxTextCtrl;

class SelfCommissioning;

// The base of the nine pages: what a page does when it is shown and left, and
// with the document notifications it registered for.
class SelfComPage : public wxWizardPageSimple
{
public:
    // The listener id of the pages' document notifications.
    static constexpr int NotifyId = 7233;

    SelfComPage(SelfCommissioning* wizard, InverterDocument* document);
    ~SelfComPage() override;

    // After the wizard showed the page (labels are set by then).
    virtual void Entered() {}
    // Before the wizard shows another page or ends.
    virtual void Left();
    // Whether the drive may be measuring while the page is shown.
    virtual bool IsMeasuring() const { return false; }

protected:
    SelfCommissioning* GetWizard() const { return m_wizard; }
    SelfComSteps::Family GetFamily() const;
    uint32_t GetDriveState() const;
    double GetSpeed() const;
    bool IsCurrent() const;
    void Listen(uint32_t key);
    // The page's text as a wrapped column in a vertical sizer; the sizer is returned.
    wxSizer* CreateText(const wxString& text);
    virtual void OnNotify(uint32_t /*key*/) {}
    // The drive reported a fault: the Error page with the text of its error
    // code. The state polls leave the code out, so a first-family drive is
    // asked for it first and the page waits for the answer.
    void ShowDriveFault();

    InverterDocument* m_document;

private:
    void OnDocumentNotify(wxCommandEvent& event);
    void ShowErrorCodeText();

    bool m_errorCodeAsked = false;

    SelfCommissioning* m_wizard;
};

class SelfComPageIntro : public SelfComPage
{
public:
    SelfComPageIntro(SelfCommissioning* wizard, InverterDocument* document);
};

class SelfComPageRelease : public SelfComPage
{
public:
    SelfComPageRelease(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
    wxStaticText* GetHint() const { return m_hint; }
    wxTextCtrl* GetStateCtrl() const { return m_stateCtrl; }

private:
    void OnNotify(uint32_t key) override;
    void UpdateHint();

    wxTextCtrl* m_stateCtrl;
    wxStaticText* m_hint;
};

class SelfComPageStandstill : public SelfComPage
{
public:
    SelfComPageStandstill(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
    wxStaticText* GetHint() const { return m_hint; }

private:
    void OnNotify(uint32_t key) override;
    void UpdateHint();

    wxStaticText* m_hint;
};

class SelfComPageStart : public SelfComPage
{
public:
    SelfComPageStart(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;

private:
    void OnNotify(uint32_t key) override;
};

// Entering it starts the measurement in the drive; the start's answer decides.
class SelfComPageProcessActivate : public SelfComPage
{
public:
    SelfComPageProcessActivate(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
    void Left() override;
    bool IsMeasuring() const override { return true; }
    // The start's result: 0 accepted.
    void OnStartReply(int32_t result);
};

class SelfComPageProcessActive : public SelfComPage
{
public:
    SelfComPageProcessActive(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
    bool IsMeasuring() const override { return true; }

private:
    void OnNotify(uint32_t key) override;

    SelfComSteps::Measurement m_measurement;
};

class SelfComPageProcessReset : public SelfComPage
{
public:
    SelfComPageProcessReset(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
    bool IsMeasuring() const override { return true; }

private:
    void OnNotify(uint32_t key) override;
};

class SelfComPageDone : public SelfComPage
{
public:
    SelfComPageDone(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
};

class SelfComPageError : public SelfComPage
{
public:
    SelfComPageError(SelfCommissioning* wizard, InverterDocument* document);
    void Entered() override;
};

class SelfCommissioning : public wxWizard
{
public:
    static constexpr int TimerId = 6000;
    static constexpr int PollIntervalMs = 500;

    // Runs the wizard for the document, modally; true when it ended with Finish on the Done page.
    static bool Run(InverterDocument* document, wxWindow* parent);
    // "selfcom.png" of the resource folder; the null bitmap when it does not load.
    static wxBitmap LoadSelfComBitmap();
    // The title: the document's name, " - ", the "title" text, " : ", the application's name.
    static wxString MakeTitle(InverterDocument* document);
    // Tests poll the drive at another interval (0: not at all); returns the one before.
    static int SetPollInterval(int ms);

    SelfCommissioning(InverterDocument* document, wxWindow* parent, const wxString& title, const wxBitmap& bitmap);
    ~SelfCommissioning() override;

    // Also for the pages' own changes: the page left is told first, the one
    // shown after the wizard set its buttons.
    bool ShowPage(wxWizardPage* page, bool goingForward = true) override;

    void SetErrorText(const wxString& text) { m_errorText = text; }
    const wxString& GetErrorText() const { return m_errorText; }
    // Shows the Error page with the text.
    void ShowError(const wxString& text);

    wxWizardPage* GetIntroPage() const { return m_introPage; }
    SelfComPageRelease* GetReleasePage() const { return m_releasePage; }
    SelfComPageStandstill* GetStandstillPage() const { return m_standstillPage; }
    SelfComPage* GetProcessActivePage() const { return m_processActivePage; }
    SelfComPage* GetProcessResetPage() const { return m_processResetPage; }
    SelfComPage* GetDonePage() const { return m_donePage; }
    SelfComPage* GetErrorPage() const { return m_errorPage; }

private:
    void OnTimer(wxTimerEvent& event);
    void OnCancel(wxWizardEvent& event);
    // The labels of Cancel, Next (or Finish) and Back in the current language.
    void UpdateButtons();

    InverterDocument* m_document;
    wxTimer m_timer;
    SelfComPageIntro* m_introPage = nullptr;
    SelfComPageRelease* m_releasePage = nullptr;
    SelfComPageStandstill* m_standstillPage = nullptr;
    SelfComPage* m_processActivePage = nullptr;
    SelfComPage* m_processResetPage = nullptr;
    SelfComPage* m_donePage = nullptr;
    SelfComPage* m_errorPage = nullptr;
    wxString m_errorText;

    wxDECLARE_EVENT_TABLE();
};
