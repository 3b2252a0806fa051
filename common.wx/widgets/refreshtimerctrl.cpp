/*
 * Turns a tick box and a period in seconds into a repeating timer that posts an event to the
 * parent. A change of the box, the field, the minimum or the enabled state ends in Restart, which
 * clamps the period, shows it in the field, remembers it and then starts, keeps or stops the
 * timer. The constructor takes the period and the tick from the configuration before its first
 * Restart, and the destructor writes both back.
 */
#include "common.wx/widgets/refreshtimerctrl.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxwindowconfig.h"
#include "common.wx/values/numbertext.h"
#include "common.wx/widgets/textvalidatordouble.h"
#include "common.wx/widgets/textwithunitctrl.h"

#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/sizer.h>

#include <climits>
#include <cmath>

wxDEFINE_EVENT(EVT_REFRESHTIMER, wxCommandEvent);

namespace kqx
{
namespace
{
constexpr wxWindowID RefreshCheckId = 0;
constexpr wxWindowID RefreshFieldId = 1;
constexpr wxWindowID RefreshTimerId = 2;
constexpr double RefreshMaximum = 60.0;

ResTextMenu RefreshLabel("Application", "tool.refresh", "Refresh");
ResTextMenu RefreshTip("Application", "help tool.refresh", "Refresh values periodically");

// The period field: a double with the unit "s", edited in the popup editor
// and checked against "minvalue" and "maxvalue".
class RefreshIntervalField : public TextWithUnitCtrl
{
public:
    RefreshIntervalField(wxWindow* parent, wxWindowID id, const kq::PropertyMap& settings)
        : TextWithUnitCtrl(parent, id, wxString(), "s", settings, wxDefaultPosition, wxSize(80, wxDefaultCoord), 0,
                           "text")
    {
    }

    double GetValue() const { return m_value; }
    void SetValue(double value)
    {
        SetLabel(kq::FormatDoubleWithUnit(wxString(), GetSettings().GetLong("prec", -1), -1, wxString(), wxString(),
                                          wxString(), value));
        // The number is kept beside its label, so the timer's period is not read back from
        // formatted text.
        m_value = value;
    }

    TextValidator& GetEditValidator() override
    {
        // The range is read anew at each call, so a minimum set later by SetMinimumInterval
        // reaches the validator. A missing setting leaves its side unlimited.
        m_validator.SetRange(GetSettings().GetDouble("minvalue", -DBL_MAX), GetSettings().GetDouble("maxvalue", DBL_MAX));
        return m_validator;
    }
    wxString GetValueText() const override { return GetLabel(); }
    bool SetValueFromText(const wxString& text) override
    {
        bool ok = false;
        const double value = kq::ParseDoubleWithSpecials(text, &ok);
        // Text that is no number and a number equal to the current one both count as no change and
        // leave the field as it was.
        if (!ok || value == m_value)
            return false;
        SetValue(value);
        return true;
    }

private:
    // Not a number until the first SetValue; it compares unequal to everything, and
    // ClampRefreshInterval turns it into the minimum.
    double m_value = std::nan("");
    TextValidatorDouble m_validator;
};

bool ReadRefreshDouble(wxWindow* window, const wxString& key, double& value)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    // Get(false) does not create a configuration on demand. On a false result the value is left
    // alone, so the caller passes its default in it.
    if (config == nullptr)
        return false;
    config->SetPath(GetWindowConfigPath(window));
    return config->Read(key, &value);
}

bool ReadRefreshBool(wxWindow* window, const wxString& key, bool& value)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (config == nullptr)
        return false;
    config->SetPath(GetWindowConfigPath(window));
    return config->Read(key, &value);
}
}

double ClampRefreshInterval(double interval, double minimum)
{
    // The test for not-a-number is needed because such a value is not less than the minimum and
    // would pass through. With a minimum of 0.001, 0.0002 gives 0.001 and 0.5 stays.
    return std::isnan(interval) || interval < minimum ? minimum : interval;
}

int RefreshPeriodMs(double interval)
{
    const double ms = interval * 1000;
    // Written as a negation so that not-a-number also gives 0, which Restart takes as "no timer".
    if (!(ms > 0))
        return 0;
    // The limit is checked before the cast, since converting a double beyond the int range is
    // undefined. 0.5 gives 500, and 0.0004 is truncated to 0.
    return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

wxIMPLEMENT_DYNAMIC_CLASS(RefreshTimerCtrl, wxControl);

wxBEGIN_EVENT_TABLE(RefreshTimerCtrl, wxControl)
    EVT_COMMAND(RefreshFieldId, EVT_TEXTWITHUNIT_CHANGED, RefreshTimerCtrl::OnChanged)
    EVT_CHECKBOX(RefreshCheckId, RefreshTimerCtrl::OnChanged)
    EVT_TIMER(RefreshTimerId, RefreshTimerCtrl::OnTimer)
wxEND_EVENT_TABLE()

RefreshTimerCtrl::RefreshTimerCtrl(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize&, long,
                                   const wxString&)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "control"),
      m_target(parent),
      m_timer(this, RefreshTimerId)
{
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
    double stored = m_interval;
    // Must come before CreateControls, which fills the field from m_interval.
    if (ReadRefreshDouble(this, "RefreshTime", stored))
        m_interval = stored;
    CreateControls();
    m_check->SetValue(true);
    bool selected = true;
    if (ReadRefreshBool(this, "CheckboxSelected", selected))
        m_check->SetValue(selected);
    // Needs the box and the field, so it comes after CreateControls and after the stored tick is
    // applied.
    Restart();
}

RefreshTimerCtrl::~RefreshTimerCtrl()
{
    if (wxConfigBase* config = wxConfigBase::Get(false))
    {
        config->SetPath(GetWindowConfigPath(this));
        config->Write("RefreshTime", m_interval);
        // The box can still be read here because the base class destroys the child windows later.
        // It is null when the control was only default-constructed.
        config->Write("CheckboxSelected", m_check != nullptr && m_check->GetValue());
        config->Flush();
    }
    m_timer.Stop();
}

void RefreshTimerCtrl::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    m_check = new wxCheckBox(this, RefreshCheckId, RefreshLabel.GetText() + " ", wxDefaultPosition, wxDefaultSize,
                             wxTRANSPARENT_WINDOW, wxDefaultValidator, "check");
    m_check->SetToolTip(RefreshTip.GetText());
    sizer->Add(m_check, 0, wxALIGN_CENTER, 0);
    kq::PropertyMap settings;
    settings.SetDouble("minvalue", m_minimum);
    settings.SetDouble("maxvalue", RefreshMaximum);
    auto* field = new RefreshIntervalField(this, RefreshFieldId, settings);
    field->SetValue(m_interval);
    m_field = field;
    sizer->Add(m_field, 0, wxEXPAND, 0);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
}

void RefreshTimerCtrl::SetMinimumInterval(double seconds)
{
    m_minimum = seconds;
    // The editor's lower limit and m_minimum must agree. Restart then raises a shorter period:
    // with 0.5 in the field, a new minimum of 1 shows 1 and gives 1000 ms.
    m_field->SetSetting("minvalue", kq::TypedValue(seconds), kq::CreateOrSet);
    Restart();
}

void RefreshTimerCtrl::SetFieldValue(double seconds)
{
    static_cast<RefreshIntervalField*>(m_field)->SetValue(seconds);
    Restart();
}

void RefreshTimerCtrl::Restart()
{
    // The cast holds because CreateControls alone sets m_field, and to this type.
    auto* field = static_cast<RefreshIntervalField*>(m_field);
    const double interval = ClampRefreshInterval(field->GetValue(), m_minimum);
    // Written back so that the field shows the period really applied, not the one asked for.
    field->SetValue(interval);
    m_interval = interval;
    // An unticked or disabled box gives period 0, which passes the check below and stops the
    // timer.
    const int period = m_check->GetValue() && m_check->IsEnabled() ? RefreshPeriodMs(interval) : 0;
    // A timer started anew waits a whole period again: one that already runs
    // at the period keeps its pace, or a frame that enables its tools every
    // second would hold back every period of a second or more for ever.
    if (period > 0 && m_timer.IsRunning() && m_timer.GetInterval() == period)
        return;
    m_timer.Stop();
    if (period > 0)
        m_timer.Start(period, wxTIMER_CONTINUOUS);
}

bool RefreshTimerCtrl::Enable(bool enable)
{
    wxControl::Enable(enable);
    m_check->Enable(enable);
    m_field->Enable(enable);
    // Comes after the box has its new state, because Restart asks the box whether it is enabled.
    Restart();
    Refresh();
    return true;
}

void RefreshTimerCtrl::OnChanged(wxCommandEvent&)
{
    Restart();
}

void RefreshTimerCtrl::OnTimer(wxTimerEvent&)
{
    if (m_target == nullptr)
        return;
    wxCommandEvent tick(EVT_REFRESHTIMER, GetId());
    // Posted rather than processed here: the parent handles a copy later from its event queue,
    // outside the timer's call.
    wxPostEvent(m_target->GetEventHandler(), tick);
}
}
