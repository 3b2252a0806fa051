// A control panel built from a schematic file: a background picture with
// control items placed on it, optionally rescaled to the space its scrolled
// container offers. The container is what the docking manager or a dialog
// holds; the panel sits centred in it.
#pragma once
#include "control/controlitembackground.h"
#include "frames/mainpanel.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <vector>

class ControlItem;
class wxScrolledWindow;

class SchematicMainPanel : public MainPanel, public ControlItemBackground
{
public:
    static constexpr int ReloadCommandId = 6001;
    static constexpr int GridCommandId = 6002;
    static constexpr int ScalingCommandId = 6003;

    // The file is relative to the program folder (or empty: an empty pane).
    SchematicMainPanel(const wxFileName& fileName, InverterDocument* document, wxWindow* parent,
                       wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "panel");
    ~SchematicMainPanel() override;

    void UpdateItems() override;
    void SetRefreshPeriod(int periodMs) override;
    void SetDocument(InverterDocument* document) override;
    wxWindow* GetPaneWindow() override;
    bool HasActiveItems() override { return m_hasActiveItems; }
    bool Destroy() override;

    bool DrawBackgroundBehind(wxDC& dc, const wxRect& screenRect) override;

    // Rescales picture and items to the container (automatic scaling only).
    void Rescale();
    // Destroys the items and reads the schematic again.
    void Reload();
    // The scale for a container of that outer size and a picture of that
    // size, cut to one decimal and bounded; 0 when none can be computed.
    static double ComputeScale(const wxSize& container, const wxSize& picture, double minScale, double maxScale);

    const std::vector<ControlItem*>& GetItems() const { return m_items; }
    const wxFileName& GetResolvedFile() const { return m_resolvedFile; }
    double GetScale() const { return m_scale; }
    bool IsAutoScale() const { return m_autoScale; }
    double GetMinScale() const { return m_minScale; }
    double GetMaxScale() const { return m_maxScale; }
    bool IsGridShown() const { return m_showGrid; }
    bool IsScalingDisabled() const { return m_scalingDisabled; }
    const wxImage& GetImage() const { return m_image; }
    wxScrolledWindow* GetContainer() const { return m_container; }

private:
    void LoadSchematic();
    void CreateControl(const class XmlNode& element);
    void SetPictureSize(const wxSize& size);
    void OnContainerSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void DrawGrid(wxDC& dc);

    wxScrolledWindow* m_container = nullptr;
    wxFileName m_fileName;
    wxFileName m_resolvedFile;
    std::vector<ControlItem*> m_items;
    bool m_hasActiveItems = false;
    wxImage m_image;
    wxImage m_scaledImage;
    wxBitmap m_scaledBitmap;
    bool m_autoScale = false;
    double m_scale = 1.0;
    double m_minScale = 0.5;
    double m_maxScale = 2.0;
    bool m_showGrid = false;
    wxColour m_gridColour = wxColour(96, 96, 96);
    bool m_scalingDisabled = false;

    wxDECLARE_ABSTRACT_CLASS(SchematicMainPanel);
};
