// The base of the grid cell editors that edit a cell in a popup window over
// it instead of in place: it reads the cell's settings through a gateway,
// opens the kind's popup, and, when the grid ends the edit, decides whether
// the answer is a change and writes it back through the gateway.
#pragma once
#include "common.wx/parameters/propertymap.h"
#include "common.wx/widgets/unittextvalidator.h"

#include <wx/grid.h>

namespace kqx
{
class GridCellPopupEditorCtrl;
class GridGateway;

class GridCellPopupEditor : public wxGridCellEditor
{
public:
    // The gateway may be null (the cell's text is edited then); not owned.
    explicit GridCellPopupEditor(GridGateway* gateway = nullptr);

    void SetParameters(const wxString&) override {}
    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
    void BeginEdit(int row, int column, wxGrid* grid) override;
    bool EndEdit(int row, int column, const wxGrid* grid, const wxString& oldText, wxString* newText) override;
    void ApplyEdit(int row, int column, wxGrid* grid) override;
    void Reset() override;
    void StartingKey(wxKeyEvent& event) override;
    wxString GetValue() const override;

    // The popup's answer converted to the type of the start value.
    virtual kq::TypedValue GetResultValue() const;
    virtual void OpenPopup(kq::PropertyMap& settings) = 0;
    // False when there is no answer; else the kind's comparison with the start value.
    virtual bool IsChanged() const = 0;

    GridGateway* GetGateway() const { return m_gateway; }
    const kq::TypedValue& GetStartValue() const { return m_startValue; }

protected:
    GridCellPopupEditorCtrl* GetCellCtrl() const;
    // The popup's answer as it came, null without one.
    kq::TypedValue GetAnswer() const;
    // The answer read in the field's unit: a number typed with a unit that
    // converts into the field's is that number converted (C locale).
    kq::TypedValue GetAnswerInFieldUnit() const;
    // The validator that the text popup gets for a field of the unit: a
    // number may be typed with a unit after it, as in every value field; one
    // that converts into the field's unit is checked against the field's
    // limits once converted, any other is refused. The answer of the edit is
    // then read in the field's unit; the field's validator is kept by
    // reference, a member of the editor.
    UnitTextValidator TakeUnits(const TextValidator& field, const wxString& fieldUnit);
    bool HasAnswer() const;
    // Where the popup opens: over the cell control's client area, one pixel in.
    wxPoint PopupPosition() const;
    wxSize PopupSize() const;
    // Keys that never start an edit, then the toolkit's test.
    bool IsCommonAcceptedKey(wxKeyEvent& event);

private:
    GridGateway* m_gateway;
    // The field's validator and unit of the current edit; none for a text.
    const TextValidator* m_field = nullptr;
    wxString m_fieldUnit;
    kq::TypedValue m_startValue;
    kq::TypedValue m_newValue;
};
}
