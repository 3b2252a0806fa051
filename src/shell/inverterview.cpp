/*
 * Opens the secondary windows of a device document and closes them again. A view carries a kind
 * number that indexes a table of window titles and view names; OnCreate picks the matching frame
 * class by it, then shows and activates the window. Later changes of the document reach the window
 * through OnUpdate, which casts the view's frame back to the common window class.
 * CreateInverterView joins construction and OnCreate in one call.
 */
#include "shell/inverterview.h"

#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "control/controlframe.h"
#include "core/inverterdocument.h"
#include "monitoring/actualvaluesframe.h"
#include "monitoring/errorstateframe.h"
#include "monitoring/oscilloscopeframeoffline.h"
#include "monitoring/oscilloscopeframeonline.h"
#include "monitoring/oscilloscopetexts.h"
#include "parameters/deviceinfoframe.h"
#include "parameters/lookuptableframe.h"
#include "frames/inverterdocviewframe.h"

#include <wx/frame.h>

wxIMPLEMENT_CLASS(InverterView, wxView);

namespace
{
// The window titles of the kinds; the windows' own texts.
kqx::ResText ControlFrameName("ControlFrame", "Name", "Control");
kqx::ResText ActualValuesFrameName("ActualValuesFrame", "Name", "Actual Values");
kqx::ResText DeviceInfoFrameName("DeviceInfoFrame", "Name", "Device Info");
kqx::ResText ErrorStateFrameName("ErrorStateFrame", "Name", "Error");
kqx::ResText LookupTableFrameName("LookupTableFrame", "Name", "Lookup Table");

struct Kind
{
    const kqx::ResText* title;
    const wxChar* viewName;
};

// Indexed directly by the FrameType value, so the rows must keep the order of that enumeration:
// row 4, for example, belongs to OscilloscopeFrameType.
const Kind Kinds[] = {
    {&ControlFrameName, wxT("control")},       {&ActualValuesFrameName, wxT("actValues")},
    {&DeviceInfoFrameName, wxT("deviceInfo")}, {&ErrorStateFrameName, wxT("errState")},
    {&OscilloscopeText::FrameName, wxT("oscilOnline")}, {&LookupTableFrameName, wxT("LookupTable")},
};
// The row count of Kinds. Both range checks rely on it, so it has to grow together with the table.
const int KindCount = 6;
const int DefaultCaseLine = 111;

// The parent of a secondary window: the frame of the document's first view
// (normally the main frame) when it is a frame.
wxWindow* MainWindowOf(wxDocument* document)
{
    wxView* first = document->GetFirstView();
    // The cast gives null for a missing or non-frame window; the new window then has no parent.
    return first ? wxDynamicCast(first->GetFrame(), wxFrame) : nullptr;
}
}

wxString InverterView::GetKindViewName(int frameType)
{
    return frameType >= 0 && frameType < KindCount ? wxString(Kinds[frameType].viewName) : wxString();
}

void InverterView::OnActivateView(bool activate, wxView*, wxView*)
{
    // Only the window being activated takes the focus: a window that took it
    // back while being deactivated would activate itself again, and two such
    // windows would take it from each other without end.
    if (wxWindow* frame = GetFrame(); frame && activate)
        frame->SetFocus();
}

void InverterView::OnUpdate(wxView*, wxObject*)
{
    if (kqx::DocViewFrame* frame = wxDynamicCast(GetFrame(), kqx::DocViewFrame))
        frame->UpdateContents();
}

bool InverterView::OnCreate(wxDocument* document, long)
{
    // This already enters the view in the document's list of views, so a view that is refused
    // further down stays listed there.
    SetDocument(document);
    if (!document || !wxDynamicCast(document, InverterDocument))
        return false;
    // Keeps the table access below in range: valid numbers run from 0 to 5.
    if (m_frameType < 0 || m_frameType >= KindCount)
    {
        kqx::ReportDefaultCase(m_frameType, "src\\inverterview", DefaultCaseLine);
        SetViewName("InverterView");
        return false;
    }
    // The oscilloscope's online and offline windows share the one view name.
    const Kind& kind = Kinds[m_frameType];
    // Five kinds are tested by number. What is left after the range check is kind 4, the
    // oscilloscope, whose class depends on the link at this moment: online while the document is
    // connected, offline otherwise.
    InverterDocViewFrame* frame = nullptr;
    if (m_frameType == ControlFrameType)
        frame = new ControlFrame(document, this, MainWindowOf(document), kind.title->GetText());
    else if (m_frameType == DeviceInfoFrameType)
        frame = new DeviceInfoFrame(document, this, MainWindowOf(document), wxID_ANY, kind.title->GetText());
    else if (m_frameType == LookupTableFrameType)
        frame = new LookupTableFrame(document, this, MainWindowOf(document), wxID_ANY, kind.title->GetText());
    else if (m_frameType == ActualValuesFrameType)
        frame = new ActualValuesFrame(document, this, MainWindowOf(document), kind.title->GetText());
    else if (m_frameType == ErrorStateFrameType)
        frame = new ErrorStateFrame(document, this, MainWindowOf(document), kind.title->GetText());
    else if (static_cast<InverterDocument*>(document)->IsConnected())
        frame = new OscilloscopeFrameOnline(document, this, MainWindowOf(document), kind.title->GetText());
    else
        frame = new OscilloscopeFrameOffline(document, this, MainWindowOf(document), kind.title->GetText());
    SetViewName(kind.viewName);
    frame->Show();
    Activate(true);
    return true;
}

bool InverterView::OnClose(bool deleteWindow)
{
    return kqx::DocViewFrame::CloseFrameOf(this, deleteWindow);
}

InverterView* CreateInverterView(wxDocument* document, int frameType)
{
    InverterView* view = new InverterView(frameType);
    view->OnCreate(document, 0);
    return view;
}
