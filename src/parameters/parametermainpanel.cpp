/*
 * Shows one parameter group as a titled page above a grid and fits the page's margins to the
 * grid's columns. CreateContents builds the sizers once and keeps the items whose borders change
 * later; size events then go through FitMargins, which measures the columns and the room around
 * them. GetWantedWidths reports the page's wishes from the same measurements, so the two must
 * agree on the margins. Document notifications refresh the title and, when the group list changes,
 * the grid as well. The commissioning runner is shared by all panels, while each panel owns the
 * ParameterMenu that serves its compare commands.
 */
#include "parameters/parametermainpanel.h"

#include "common.wx/text/valuetable.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/ui/kqxwindowgeometry.h"
#include "common.wx/widgets/popupmenu.h"
#include "common.wx/widgets/transparentstaticbitmap.h"
#include "control/controltexts.h"
#include "core/applicationerrortexts.h"
#include "core/applicationmenutexts.h"
#include "core/inverterdocument.h"
#include "parameters/parametergrid.h"
#include "parameters/parametermenu.h"
#include "frames/programfiles.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxIMPLEMENT_CLASS(ParameterMainPanel, MainPanelWithGradient);

wxBEGIN_EVENT_TABLE(ParameterMainPanel, MainPanelWithGradient)
    EVT_BUTTON(ParameterMainPanel::CommissioningId, ParameterMainPanel::OnCommissioning)
    EVT_CONTEXT_MENU(ParameterMainPanel::OnContextMenu)
    EVT_COMMAND(ParameterMainPanel::NotifyId, wxEVT_COMMAND_ENTER, ParameterMainPanel::OnDocumentNotification)
wxEND_EVENT_TABLE()

namespace
{
constexpr int PanelHeadBorder = 40;
// The side margins of a narrow page: the card still stands apart from the
// page's edge.
constexpr int PanelLeastSideBorder = 4;
constexpr int PanelPictureBorder = 15;
constexpr int PanelGridBorder = 10;
constexpr unsigned PanelErrorBoxStyle = 0x20400;

// The runner is a function-local static, made at the first call, so it can be set before any panel
// exists and does not depend on the order in which globals are initialised.
ParameterMainPanel::CommissioningRunner& PanelCommissioningRunner()
{
    static ParameterMainPanel::CommissioningRunner runner;
    return runner;
}
}

ParameterMainPanel::CommissioningRunner ParameterMainPanel::SetCommissioningRunner(CommissioningRunner runner)
{
    // The old runner is copied out before it is overwritten, so a caller can put it back later.
    CommissioningRunner previous = PanelCommissioningRunner();
    PanelCommissioningRunner() = std::move(runner);
    return previous;
}

// The menu is made after the base class because its constructor looks up this window's top-level
// parent.
ParameterMainPanel::ParameterMainPanel(int group, InverterDocument* document, wxWindow* parent, wxWindowID id,
                                       const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : MainPanelWithGradient(document, parent, id, 0, position, size, style, name),
      m_menu(std::make_unique<ParameterMenu>(this, document)), m_group(group)
{
    CreateContents();
    if (m_document)
    {
        // Both keys arrive under one id; OnDocumentNotification tells them apart by the event's
        // integer.
        m_document->AddListener(this, NotifyId, KeyGroupList);
        m_document->AddListener(this, NotifyId, KeyGroupNames);
    }
}

ParameterMainPanel::~ParameterMainPanel()
{
    // The menu has bound its handlers on the top-level window; deleting it here takes them off
    // while the panel still exists.
    m_menu.reset();
}

void ParameterMainPanel::SetDocument(InverterDocument* document)
{
    MainPanelWithGradient::SetDocument(document);
    if (m_grid)
        m_grid->SetDocument(document);
    if (m_menu)
        m_menu->SetDocument(document);
}

void ParameterMainPanel::CreateContents()
{
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    // A group may lack a picture: the false flag keeps that silent, and the title then starts at
    // the left edge.
    if (std::unique_ptr<wxBitmap> picture = LoadGroupImage(wxString::Format("group%d.png", m_group), false))
        head->Add(new kqx::TransparentStaticBitmap(this, wxID_ANY, *picture, wxDefaultPosition, wxDefaultSize, 0,
                                                   "staticBitmap"),
                  0, wxEXPAND | wxRIGHT, PanelPictureBorder);
    m_title = CreateTitleText(m_document ? m_document->GetGroupName(m_group) : wxString());
    head->Add(m_title, 0, wxEXPAND, 0);
    // The gap below the head is one letter of the title high, so it follows the title's font.
    const int letterHeight = kqx::GetTextExtent(m_title, "M").GetHeight();
    head->AddStretchSpacer(1);
    if (m_document && m_document->IsConnected() && m_group == CommissioningGroup)
    {
        auto* button = new wxButton(this, CommissioningId, MenuText::DeviceCommissioning.GetText(), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "button");
        // The state is read once, when the page is built; setting a runner later does not change a
        // button that already exists.
        button->Enable(static_cast<bool>(PanelCommissioningRunner()));
        head->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    }

    m_grid = new ParameterGrid(this, "panel");
    if (m_document)
        m_grid->SetupParValue(m_document, m_group);
    auto* gridSizer = new wxBoxSizer(wxHORIZONTAL);
    m_gridItem = gridSizer->Add(m_grid, 1, wxEXPAND | wxALL, PanelGridBorder);
    m_contentSizer = gridSizer;

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->AddSpacer(PanelHeadBorder);
    m_headItem = main->Add(head, 0, wxEXPAND | wxLEFT | wxRIGHT, PanelHeadBorder);
    main->AddSpacer(letterHeight);
    m_cardItem = main->Add(gridSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, PanelHeadBorder);
    main->AddSpacer(PanelHeadBorder);
    main->SetSizeHints(this);
    SetSizer(main);
    Layout();
    // Bound only after the sizers are in place, so size events raised while building do not reach
    // FitMargins.
    Bind(wxEVT_SIZE, &ParameterMainPanel::OnSize, this);
}

void ParameterMainPanel::OnSize(wxSizeEvent& event)
{
    FitMargins();
    // Skipping lets the other size handlers run too, such as the one through which wxWidgets lays
    // out a panel's sizer.
    event.Skip();
}

void ParameterMainPanel::FitMargins()
{
    if (!m_grid || !m_headItem || !m_cardItem || !m_gridItem)
        return;
    int values = 0;
    int all = 0;
    GetColumnsWidths(values, all);
    if (all <= 0)
        return;
    // The page's margins give way first, then the card's inside one.
    const int spare = (GetClientSize().x - GetRoomInsideGrid() - all) / 2;
    // spare is the room left on each side. With 700 pixels of client width, 50 inside the grid and
    // 600 of columns it is 25, which gives margin 15 and inside 10. At spare 60 both reach their
    // widest, 40 and 10; at spare 10 the margin stops at 4 and inside shrinks to 6; a negative
    // spare gives 4 and 4.
    const int margin = std::clamp(spare - PanelGridBorder, PanelLeastSideBorder, PanelHeadBorder);
    const int inside = std::clamp(spare - margin, PanelLeastSideBorder, PanelGridBorder);
    // Unchanged borders need no second layout or repaint, as when a wide page is made wider still.
    if (margin == m_headItem->GetBorder() && inside == m_gridItem->GetBorder())
        return;
    m_headItem->SetBorder(margin);
    m_cardItem->SetBorder(margin);
    m_gridItem->SetBorder(inside);
    Layout();
    Refresh();
}

void ParameterMainPanel::GetColumnsWidths(int& values, int& all) const
{
    values = 0;
    all = 0;
    const auto& records = m_grid->GetColumnRecords();
    // The name gives way for the values: they need it only at its least.
    int least = 0;
    for (int position = 0; position < m_grid->GetNumberCols(); ++position)
    {
        // Columns may be shown in another order than their numbers, so the walk goes by position.
        // values takes the running sum at each value column and so ends at the last one: a name of
        // 200 (least 80), a value of 100 (least 100) and a last column of 50 give values 180 and
        // all 350.
        const int column = m_grid->GetColAt(position);
        all += m_grid->GetUserColSize(column);
        least += m_grid->GetLeastColSize(column);
        for (const ParameterGrid::ColumnRecord& record : records)
            if (record.gridColumn == column &&
                (record.kind == GridColumnKind::Value || record.kind == GridColumnKind::Value2))
                values = least;
    }
}

int ParameterMainPanel::GetRoomInsideGrid() const
{
    // Measured on the live windows, so the result changes when a scroll bar comes or goes.
    return m_grid->GetSize().x - m_grid->GetGridWindow()->GetClientSize().x;
}

std::unique_ptr<wxBitmap> ParameterMainPanel::LoadGroupImage(const wxString& fileName, bool reportMissing)
{
    const wxString path = GetResourcePath(fileName);
    const wxString name = wxFileName(path).GetFullName();
    if (wxFileName::FileExists(path))
    {
        wxImage image;
        {
            // The box below says what went wrong; the toolkit's log says it again.
            wxLogNull quiet;
            // The format is detected from the content, which works only for formats whose wxImage
            // handler is registered.
            image.LoadFile(path, wxBITMAP_TYPE_ANY);
        }
        if (image.IsOk())
            return std::make_unique<wxBitmap>(image);
        kqx::ShowErrorMessageBox(this, ControlText::ErrorToolBitmap.Format3(name, GetLabel(), path), nullptr,
                                 PanelErrorBoxStyle);
        return nullptr;
    }
    if (reportMissing)
        kqx::ShowErrorMessageBox(this, AppError::ToolBitmapNotOpened.Format3(name, GetLabel(), path), nullptr,
                                 PanelErrorBoxStyle);
    return nullptr;
}

void ParameterMainPanel::OnCommissioning(wxCommandEvent&)
{
    // Checked again because an empty runner may have been set since the button was made.
    if (PanelCommissioningRunner())
        PanelCommissioningRunner()(m_document, this);
}

void ParameterMainPanel::OnContextMenu(wxContextMenuEvent&)
{
    kqx::PopupMenu menu(kqx::GetTopLevelParent(this));
    ParameterMenu::FillPopupMenu(m_document, &menu);
    menu.Popup();
}

void ParameterMainPanel::OnDocumentNotification(wxCommandEvent& event)
{
    if (!m_document || !m_grid)
        return;
    const uint32_t key = static_cast<uint32_t>(event.GetInt());
    if (key == KeyGroupList)
    {
        const ::ValueTable groups(m_document->GetParameterGroupTable(false, false));
        // A group that has left the list is replaced by -1, and the old number is not kept, so the
        // pane does not return to it by itself.
        if (!groups.Has(m_group))
            m_group = -1;
        m_title->SetLabel(m_document->GetGroupName(m_group));
        m_grid->SetupParValue(m_document, m_group);
        // FitMargins lays out only when a border changes, so the new title needs the Layout that
        // follows.
        FitMargins();
        Layout();
    }
    else if (key == KeyGroupNames)
    {
        m_title->SetLabel(m_document->GetGroupName(m_group));
        Layout();
    }
}

void ParameterMainPanel::GetWantedWidths(int& essential, int& whole) const
{
    essential = 0;
    whole = 0;
    // Without real window sizes the room inside the grid cannot be measured; both results then
    // stay 0.
    if (!m_grid || GetClientSize().x <= 0 || m_grid->GetGridWindow()->GetClientSize().x <= 0)
        return;
    int values = 0;
    int all = 0;
    GetColumnsWidths(values, all);
    // The page's and the card's margins give way for the values before the
    // docks do; the room beyond the docks' contents goes to the whole page.
    const int inside = GetRoomInsideGrid();
    // The four least margins are the page's and the card's, left and right. With 50 inside the
    // grid, values 180 and all 350, essential is 16 + 50 + 180 = 246 and whole is 100 + 50 + 350 =
    // 500, the width at which FitMargins reaches its full margins.
    essential = values > 0 ? 4 * PanelLeastSideBorder + inside + values : 0;
    whole = all > 0 ? 2 * (PanelHeadBorder + PanelGridBorder) + inside + all : 0;
}
