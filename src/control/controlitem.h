// The base of every element of a control panel: a small window that shows,
// and for some types sets, one device value, or that only lays out or
// decorates a panel. An item is configured only through its own copy of an
// attribute list, reads and writes values only through the document it is
// bound to, and is placed on its panel from schematic coordinates and a scale.
#pragma once
#include "common.wx/parameters/propertymap.h"

#include "control/controlitembackground.h"
#include "control/reportqueue.h"

#include <wx/panel.h>
#include <wx/weakref.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class InverterDocument;

class wxSizer;
class wxStaticBitmap;

namespace kqx
{
class CheckBox;
class DragStartMonitor;
}

// Posted to an item's parent when its value id was dragged onto nothing; the
// event's id is the value id.
wxDECLARE_EVENT(EVT_CONTROLITEM_NOT_DROPPED, wxCommandEvent);

// The "screen" position of the window's client-area origin, summed along the
// parent chain from the top-level window's position: the same on both sides of
// every placement, also while the top-level window is not yet on the screen
// (a dialog before it is shown), and without a round trip to the X server.
wxPoint ControlItemScreenOrigin(const wxWindow* window);

// The reason shown for an item of that type that could not be built and did
// not say why.
wxString ControlItemInvalidReason(const wxString& type);

class ControlItem : public wxPanel
{
public:
    // The space around each part of a row at scale 1.
    static constexpr int RowBorder = 5;
    // The document's key of the drive's active data set.
    static constexpr uint32_t ActiveDataSetKey = 0x700C2;

    ControlItem(const kq::PropertyMap& attributes, InverterDocument* document, wxWindow* parent, wxWindowID id,
                const wxPoint& position, const wxSize& size, long style, const wxString& name);
    ~ControlItem() override;

    virtual kq::TypedValue GetValue();
    virtual void SetValue(const kq::TypedValue& value);
    // Asks the document to read the item's value when it is an actual value.
    virtual void RequestValue();
    // The refresh interval in force for the window that asks for the value
    // (milliseconds, 0: no refresh runs).
    virtual void SetRefreshPeriod(int /*periodMs*/) {}
    // Leaves the old document's listener lists and keeps the new document
    // (without registering with it).
    virtual void SetDocument(InverterDocument* document);
    virtual bool IsRealItem() { return true; }
    virtual bool NeedsCyclicUpdate() { return true; }
    // Scales the item's size from "width" and "height" (unless "scaling" is
    // "no"), then places it at its anchor.
    virtual void Place(double scale, int originX, int originY);
    // Whether the schematic's scale applies to the item ("scaling" is not "no").
    bool IsScaled() const;
    // A font size scaled with the schematic, never below the given share of the
    // item's own font size, so that the text stays readable in a small window.
    static int ScaledPointSize(double points, double scale, int baseSize, double smallestShare = 0.7);
    // The window into which a schematic puts the items lying inside this one.
    virtual wxWindow* GetWindow() { return this; }
    // Widens the value field of a row to its current text, which the field
    // would otherwise cut; true when the row grew. For windows whose rows flow
    // in sizers, not for schematics, whose items keep their places.
    virtual bool FitValueFieldToText() { return false; }
    // FitValueFieldToText for every item; true when one grew.
    static bool FitValueFieldsToTexts(const std::vector<ControlItem*>& items);

    kq::PropertyMap& GetPropertyMap() { return m_attributes; }
    const kq::PropertyMap& GetPropertyMap() const { return m_attributes; }
    InverterDocument* GetDocument() const { return m_document; }
    uint32_t GetParamObjId() const { return m_paramObjId; }
    // The item shows a live value (an actual value, a state or a status bit)
    // of a document without a drive: the file's old value, not a running
    // drive's, which the item shows as such.
    bool ShowsLiveValueWithoutDrive() const;
    bool IsValid() const { return m_valid; }
    void SetValid() { m_valid = true; }
    wxString GetErrorText() const { return m_errorText; }
    void SetErrorText(const wxString& text) { m_errorText = text; }

    void WatchForDrag(wxWindow* window);
    bool IsDragging() const { return m_dragging; }
    void DrawHighlightFrame();
    void DrawDragMarker();
    bool IsTransparentBackground() const;
    // The widths of "88.888 " and of "MMMMMMMMM" in the item's font.
    int GetValueFieldWidth() const;
    int GetLabelFieldWidth() const;
    // The best size of an item whose row holds the label, a value field and a
    // label-wide field: one line of text high.
    wxSize GetLabelledRowBestSize(const wxString& label) const;

    // Moves the item (without resizing) so that its anchor lies on the
    // schematic point ("x", "y") times the scale from the origin (screen
    // coordinates).
    void PlaceAtAnchor(double scale, int originX, int originY);
    // The origin that PlaceAtAnchor with this scale would need to put the
    // item where it is now.
    wxPoint GetPlacementOrigin(double scale) const;
    // The anchor's offset of the scaled schematic point for an item of this
    // size: what PlaceAtAnchor subtracts. For tests and the text item.
    static wxPoint AnchorOffset(const kq::PropertyMap& attributes, double scale, const wxSize& size);

    // A write error's box over an item; one at a time for all items, the
    // others waiting until it is closed. The same report of the same item
    // that waits already is not shown twice.
    struct WriteError
    {
        wxWeakRef<wxWindow> parent;
        wxString message;
        // When given, the box ends by itself once it returns true.
        std::function<bool()> over;

        bool operator==(const WriteError& other) const
        {
            return parent.get() == other.parent.get() && message == other.message;
        }
    };
    using WriteErrorQueue = ReportQueue<WriteError>;
    // The write errors of all items.
    static WriteErrorQueue& WriteErrors();

protected:
    // Widens the field of the item's row to the text and the extra width, when
    // they no longer fit, and fits the row to it; the text last fitted is not
    // measured again. True when the row grew.
    bool FitFieldToText(wxWindow* field, const wxString& text, int extraWidth);
    // The document's error text for the code and the item's parameter, in an
    // error box with the item as parent, with what follows from it on a line
    // of its own when given; nothing without a document.
    void ReportWriteError(int32_t code, const wxString& consequence = wxString());
    // Writes the check box's state as the parameter's "manual override" (which
    // may first show the manual-control warning); false, with the error
    // shown, when the document refused it.
    bool WriteManualOverride(const kqx::CheckBox* box, int replyId);
    // The manual-override check box of the items that take a drive value
    // over from the PC, with its tool tip.
    kqx::CheckBox* CreateManualOverrideBox(wxWindowID id);
    // Adds the box to the row with the flags; in the side bar centred in a
    // column as wide as the value field.
    void AddManualOverrideBox(wxSizer* row, kqx::CheckBox* box, bool sidebar, int flags, int border);
    // The font and colour of a shown value: bold italic, red on a connected
    // drive and black offline, while the property is modified.
    void GetValueLook(const wxString& property, wxFont& font, wxColour& colour) const;
    // The two data-set marks of the parameter's shown property (group 2, with
    // the data-set selection on); false when the value has none.
    bool LoadDataSetImages(const wxString& property, wxBitmap& active, wxBitmap& inactive) const;
    // Whether the property belongs to the active data set (0: both).
    static bool IsDataSetActive(const wxString& property, int activeDataSet);
    // The mark follows the document's active data set, remembered in shown.
    void FollowActiveDataSet(wxStaticBitmap* mark, const wxString& property, const wxBitmap& active,
                             const wxBitmap& inactive, int& shown) const;

    // The id the base reads: the text item and the status item change it.
    void SetParamObjId(uint32_t id);
    // A window paints the region of its parent behind it, so that a
    // transparent item looks right without a compositor.
    void PaintParentBackground(wxDC& dc);

private:
    void OnDragStart(wxCommandEvent& event);
    static void ShowWriteError(const WriteError& error);
    // The write errors held back while a dialog that ends by itself runs
    // (a transfer) are shown once it has ended.
    static void ShowWriteErrorsLater();

    kq::PropertyMap m_attributes;
    uint32_t m_paramObjId = 0;
    bool m_requestsValue = false;
    bool m_valid = false;
    wxString m_errorText;
    InverterDocument* m_document = nullptr;
    std::unique_ptr<kqx::DragStartMonitor> m_dragMonitor;
    bool m_dragging = false;
    // The text that FitFieldToText last measured.
    wxString m_fittedText;

    wxDECLARE_ABSTRACT_CLASS(ControlItem);
};
