/*
 * Shows the identification values of a drive in two tables of control items, which the constructor
 * builds along with the menus. An id gets an item only if the document has it and can read it, and
 * each shown id is requested from the document as its item is made. The list m_items ties the rest
 * together: document changes, the fitting of the value fields and the side bar commands all work
 * on it. ShowContextMenu records the item under the pointer, and OnAddToSideBar later uses that
 * record.
 */
#include "parameters/deviceinfoframe.h"

#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/text/kqxstandardtexts.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "core/inverterdocument.h"
#include "frames/brandtexts.h"
#include "control/controlitemsidebarmenu.h"
#include "frames/manualsmenu.h"

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(DeviceInfoFrame, InverterDocViewFrame);

wxBEGIN_EVENT_TABLE(DeviceInfoFrame, InverterDocViewFrame)
    EVT_CONTEXT_MENU(DeviceInfoFrame::OnContextMenu)
    EVT_MENU(DeviceInfoFrame::AddToSideBarId, DeviceInfoFrame::OnAddToSideBar)
    EVT_MENU(wxID_EXIT, DeviceInfoFrame::OnExitWindow)
wxEND_EVENT_TABLE()

namespace
{
kqx::ResTextMenu DeviceInfoFileMenu("DeviceInfoFrame", "File", "&Device Info");

// The version item only for the vendor whose drives carry it.
constexpr uint32_t VendorVersionId = 0x5000C;
// Compared exactly, including case, with the vendor's brand text.
const wxString VendorWithVersion = "VORSKA";
// Shown only while the drive reports a value other than 0.
constexpr uint32_t OptionalDriveValueId = 0x700C1;
// The whole identification block, read when the frame opens.
constexpr uint32_t IdentificationBlockId = 0x40000;
}

// The order here is the order in the table. These are candidates only: AddValueItem leaves out
// those that do not apply to the drive.
const std::vector<uint32_t>& DeviceInfoFrame::GetFirstTableIds()
{
    static const std::vector<uint32_t> ids = {
        0x50020, 0x5000C, 0x50001, 0x50002, 0xC0001, 0xC0003, 0x50003, 0xC0002, 0x50004,
        0x50005, 0x5000A, 0x50006, 0x50008, 0x50009, 0x50007, 0x50032, 0x50033, 0x50034,
        0x50035, 0x50037, 0x50038, 0x50039, 0x5003A, 0x5003B, 0x5003C, 0x700C1, 0x1400B3};
    return ids;
}

const std::vector<uint32_t>& DeviceInfoFrame::GetSecondTableIds()
{
    static const std::vector<uint32_t> ids = {0x40001, 0x40002, 0x40003, 0x40004, 0x40005, 0x40006, 0x40007};
    return ids;
}

// Needed by the wxWidgets class information, which creates objects without arguments. It builds no
// menus, panel or sizer, so code that can run on such a frame has to check for them.
DeviceInfoFrame::DeviceInfoFrame() : InverterDocViewFrame(nullptr, nullptr, nullptr, wxID_ANY, wxString())
{
}

// The style argument is ignored; the frame uses FrameStyle whatever the caller passes.
DeviceInfoFrame::DeviceInfoFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id,
                                 const wxString& title, const wxPoint& position, const wxSize& size, long,
                                 const wxString& name)
    : InverterDocViewFrame(document, view, parent, id, title, position, size, FrameStyle, name)
{
    kqx::SetFrameIcon(this);
    CreateMenus();
    CreateContents();
    RestoreGeometry();
    if (InverterDocument* inverter = GetInverterDocument())
        inverter->ReadParameter(IdentificationBlockId);
}

// Saved here while the window still exists; the base class destructors take it down afterwards.
DeviceInfoFrame::~DeviceInfoFrame()
{
    SaveGeometry();
}

// The base class goes first so that GetInverterDocument already returns the new document for the
// items. The tables are not rebuilt: the rows chosen when the frame was created stay.
void DeviceInfoFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    for (ControlItem* item : m_items)
        item->SetDocument(GetInverterDocument());
}

void DeviceInfoFrame::CreateMenus()
{
    SetStatusBar(new wxStatusBar(this, wxID_ANY,
                                 wxSTB_SIZEGRIP | wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE,
                                 "statusBar"));
    auto* menuBar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_EXIT, kqx::StdText::MenuFileExitWindow.GetText(), kqx::StdText::MenuFileExitWindowTip.GetText());
    menuBar->Append(file, DeviceInfoFileMenu.GetText());

    AppendManualsMenu(menuBar, m_manualFiles, ManualsId, FirstManualId);
    // One handler serves a range of ids, one for each manual: three files take FirstManualId to
    // FirstManualId + 2. Without files the end of the range would lie below its start, hence the
    // check.
    if (!m_manualFiles.empty())
        Bind(wxEVT_MENU, &DeviceInfoFrame::OnManual, this, FirstManualId, FirstManualId + static_cast<int>(m_manualFiles.size()) - 1);
    SetMenuBar(menuBar);
}

void DeviceInfoFrame::CreateContents()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    frameSizer->Add(m_panel, 0, wxEXPAND, 0);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // Two columns with gaps of 5 between rows and 10 between columns. Items fill the cells in the
    // order they are added, so an id that is left out makes the following ones move up and leaves
    // no hole.
    auto* first = new wxFlexGridSizer(2, 5, 10);
    auto* second = new wxFlexGridSizer(2, 5, 10);
    panelSizer->Add(first, 0, wxEXPAND | wxALL, 0);
    panelSizer->Add(new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                     "staticLine"),
                    0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    panelSizer->Add(second, 0, wxEXPAND | wxALL, 0);
    for (const uint32_t id : GetFirstTableIds())
        AddValueItem(first, id);
    for (const uint32_t id : GetSecondTableIds())
        AddValueItem(second, id);
    m_panel->SetSizer(panelSizer);

    SetSizer(frameSizer);
    // After the stored geometry: only its position counts, the size fits the content.
    frameSizer->SetSizeHints(this);
    Layout();
}

void DeviceInfoFrame::OnInternalIdle()
{
    InverterDocViewFrame::OnInternalIdle();
    // Values can arrive after the frame was laid out and need wider fields. The size is recomputed
    // only when the fitting reports true, as idle events are frequent. The sizer is missing in a
    // frame made by the default constructor.
    if (GetSizer() && ControlItem::FitValueFieldsToTexts(m_items))
    {
        GetSizer()->SetSizeHints(this);
        Layout();
    }
}

// Decided while the tables are built: an optional value that becomes non-zero later adds no row to
// an open frame. A missing value counts as 0 and hides the row.
bool DeviceInfoFrame::IsShownHere(uint32_t id) const
{
    if (id == VendorVersionId)
        return BrandText::Vendor.GetText() == VendorWithVersion;
    if (id == OptionalDriveValueId)
    {
        const InverterDocument* document = GetInverterDocument();
        return document && document->GetParameterULong(id, kqx::ParamKey::Value, 0) != 0;
    }
    return true;
}

void DeviceInfoFrame::AddValueItem(wxFlexGridSizer* table, uint32_t id)
{
    InverterDocument* document = GetInverterDocument();
    // The null check must come first, since the later conditions use the document.
    if (!document || !IsShownHere(id) || !document->HasParameter(id) || !document->IsParameterReadable(id))
        return;
    document->ReadParameter(id);
    ControlItem* item = CreateControlItemForParameter(id, document, kq::PropertyMap(), m_panel, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    // The factory can return no item; the id then gets no cell and does not enter m_items, whose
    // entries are used without a null check.
    if (!item)
        return;
    table->Add(item, 0, wxEXPAND, 0);
    m_items.push_back(item);
}

int DeviceInfoFrame::FindItemAt(const wxPoint& point) const
{
    return ControlItemSideBarMenu::FindItemAt(m_items, point);
}

bool DeviceInfoFrame::ShowContextMenu(const wxPoint& screenPosition)
{
    // A context menu opened from the keyboard has no position of its own, so the mouse position
    // decides which item is meant.
    const wxPoint screen = screenPosition == wxDefaultPosition ? wxGetMousePosition() : screenPosition;
    // The items are children of the panel, so the point is converted to the panel's coordinates,
    // not the frame's. The index is -1 when no item is hit, and then no menu appears.
    m_contextItem = m_panel ? FindItemAt(m_panel->ScreenToClient(screen)) : -1;
    if (m_contextItem < 0)
        return false;
    ControlItemSideBarMenu::Popup(this, AddToSideBarId, m_items[static_cast<size_t>(m_contextItem)]);
    return true;
}

void DeviceInfoFrame::OnContextMenu(wxContextMenuEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void DeviceInfoFrame::OnAddToSideBar(wxCommandEvent&)
{
    ControlItemSideBarMenu::PostAddToSideBar(this, m_items, m_contextItem);
}

void DeviceInfoFrame::OnExitWindow(wxCommandEvent&)
{
    // Without force, so a close handler can still refuse.
    Close(false);
}

void DeviceInfoFrame::OnManual(wxCommandEvent& event)
{
    // Turns the menu id back into the position in m_manualFiles: FirstManualId + 2 opens the third
    // file.
    OpenManual(m_manualFiles, event.GetId() - FirstManualId);
}
