/*
 * Builds a titled pane from the shared control layout, with each value added through
 * AddControlItem so that the base class can refresh it and find it under the mouse.
 */
#include "control/controlmainpanel.h"

#include "control/controlitem.h"
#include "control/controllayout.h"
#include "core/applicationmenutexts.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ControlMainPanel, MainPanelWithControlItems);

namespace
{
constexpr int PaneBorder = 40;
}

ControlMainPanel::ControlMainPanel(InverterDocument* document, wxWindow* parent, wxWindowID id,
                                   const wxPoint& position, const wxSize& size, long style, const wxString& name)
    : MainPanelWithControlItems(document, parent, id, position, size, style, name)
{
    // Without a document the pane stays empty and has no sizer.
    if (!m_document)
        return;
    wxBoxSizer* sizer = CreateTitleHead(MenuText::ToolControl.GetText());
    wxFlexGridSizer* grid =
        ControlLayout::BuildGrid(this, m_document, [this](wxSizer* column, uint32_t valueId) { AddControlItem(column, valueId); });
    // A choice text longer than its field widens the field, not cut.
    ControlItem::FitValueFieldsToTexts(GetItems());
    sizer->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, PaneBorder);
    m_contentSizer = grid;
    // The minimum size is taken after the fields were widened, otherwise it would be too small for
    // long texts.
    sizer->SetSizeHints(this);
    SetSizer(sizer);
    Layout();
}
