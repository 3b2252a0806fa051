/*
 * Loads a schematic file, shows its background picture and creates the control items on top of it.
 * LoadSchematic reads the file at scale 1.0 and passes each control element to CreateControl;
 * Rescale later fits picture and items to the container whenever that changes its size. The panel
 * is a child of a scrolled container it creates itself, and m_items holds plain pointers in
 * creation order, on which both the choice of parents and the destruction in Reload depend.
 */
#include "shell/schematicmainpanel.h"

#include "core/applicationerrortexts.h"

#include "common.wx/files/combinefilename.h"
#include "common.wx/files/kqxxmlparser.h"
#include "common.wx/system/programfolder.h"
#include "common.wx/text/clocaleguard.h"
#include "common.wx/text/kqxrestext.h"
#include "common.wx/ui/kqxmessagebox.h"
#include "common.wx/widgets/scrollbarlook.h"
#include "control/controlitem.h"
#include "control/controlitemfactory.h"
#include "control/controlitemimage.h"
#include "core/parametertexts.h"
#include "shell/schematictexts.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

wxIMPLEMENT_ABSTRACT_CLASS(SchematicMainPanel, MainPanel);

namespace
{
// Runs inside the constructor's initializer list, because the base class already needs the
// container as its parent; the constructor body gets it back through GetParent.
wxScrolledWindow* CreateSchematicContainer(wxWindow* parent)
{
    return new wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, "panel");
}

// A number written with "."; false when the text is none.
bool ParseSchematicDouble(const wxString* text, double& value)
{
    if (!text)
        return false;
    // strtod reads the decimal sign of the current C locale, so the guard has to be in place
    // before the call.
    kq::CLocaleGuard guard(LC_ALL);
    const std::string s = text->ToStdString();
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // Text that does not start with a number, an infinity or a NaN leaves value untouched, so the
    // caller's earlier value stands. Characters after the number are ignored: "1.5x" gives 1.5.
    if (end == s.c_str() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}
}

SchematicMainPanel::SchematicMainPanel(const wxFileName& fileName, InverterDocument* document, wxWindow* parent,
                                       wxWindowID, const wxPoint&, const wxSize&, long, const wxString& name)
    : MainPanel(document, CreateSchematicContainer(parent), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, name),
      m_fileName(fileName)
{
    m_container = static_cast<wxScrolledWindow*>(GetParent());
    // With this style the toolkit sends erase events, and the picture is drawn in their handler.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    m_container->SetScrollRate(20, 20);
    // A picture wider or higher than its pane shows that there is more of it
    // beside or below, also where the pointer does not rest.
    kqx::ShowScrollBarsAlways(m_container);
    m_container->SetBackgroundColour(workspace);
    m_container->Bind(wxEVT_SIZE, &SchematicMainPanel::OnContainerSize, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Equal spacers above and below centre the panel vertically; the alignment flag does it
    // horizontally.
    sizer->AddStretchSpacer();
    sizer->Add(this, 0, wxALIGN_CENTER_HORIZONTAL);
    sizer->AddStretchSpacer();
    m_container->SetSizer(sizer);
    sizer->SetSizeHints(m_container);

    Bind(wxEVT_ERASE_BACKGROUND, &SchematicMainPanel::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &SchematicMainPanel::OnPaint, this);
    // Binds the whole id range 6001 to 6003, so the three command ids must stay consecutive with
    // the grid command in the middle.
    Bind(wxEVT_MENU, &SchematicMainPanel::OnMenu, this, ReloadCommandId, ScalingCommandId);
    Bind(wxEVT_CONTEXT_MENU, &SchematicMainPanel::OnContextMenu, this);

    if (m_fileName.GetFullPath().empty())
    {
        SetBackgroundColour(workspace);
        return;
    }
    LoadSchematic();
}

SchematicMainPanel::~SchematicMainPanel()
{
    // Drops the pointers alone; the list does not delete the items.
    m_items.clear();
}

// The panel is a child of the container, so destroying the container takes the panel with it and
// leaves no empty pane behind.
bool SchematicMainPanel::Destroy()
{
    return m_container->Destroy();
}

wxWindow* SchematicMainPanel::GetPaneWindow()
{
    return m_container;
}

void SchematicMainPanel::UpdateItems()
{
    for (ControlItem* item : m_items)
        item->RequestValue();
}

void SchematicMainPanel::SetRefreshPeriod(int periodMs)
{
    for (ControlItem* item : m_items)
        item->SetRefreshPeriod(periodMs);
}

void SchematicMainPanel::SetDocument(InverterDocument* document)
{
    MainPanel::SetDocument(document);
    for (ControlItem* item : m_items)
        item->SetDocument(document);
}

// Equal minimum and maximum sizes pin the panel to the picture, so the container's sizer can move
// it but not stretch it.
void SchematicMainPanel::SetPictureSize(const wxSize& size)
{
    SetSize(size);
    SetMinSize(size);
    SetMaxSize(size);
}

// Reads the file step by step and returns at the first part that is missing; later parts then stay
// as they were. Controls come last, so without a loadable picture no items are created.
void SchematicMainPanel::LoadSchematic()
{
    m_resolvedFile = wxFileName(kq::CombineFileName(kq::ProgramFolder::Get() + "/", m_fileName.GetFullPath()));
    wxFileName variant(m_resolvedFile);
    // Prefers a file for the current language: with the language id "de", "drive.xml" becomes
    // "drive.de.xml" if that exists, otherwise the plain name is kept.
    variant.SetName(variant.GetName() + "." + kqx::ResText::GetLanguageId());
    if (variant.FileExists())
        m_resolvedFile = variant;
    const wxString path = m_resolvedFile.GetFullPath();

    XmlParseResult result;
    const XmlNode root = XmlNode::ParseFile(path, "schematic", &result);
    // An unmatched end tag is just a warning and loading goes on; other codes end it with a
    // message that gives line and column.
    if (root.IsEmpty() || (result.code != XmlNoError && result.code != XmlUnmatchedEndTagWarning))
    {
        kqx::ShowErrorMessageBox(this,
                                 ParameterText::ErrorXmlFile.Format4(path, wxString::Format("%d", result.line),
                                                                     wxString::Format("%d", result.column),
                                                                     XmlErrorText(result.code)),
                                 nullptr, kqx::MsgIconError | kqx::MsgClose);
        return;
    }
    const XmlNode description = root.FindChild("description");
    if (description.IsEmpty())
        return;
    const wxString* name = description.FindAttribute("name");
    SetName(name ? *name : wxString());
    const XmlNode background = root.FindChild("background");
    if (background.IsEmpty())
        return;
    const wxString* scaling = root.FindAttribute("scaling");
    m_autoScale = scaling && *scaling == "auto";
    // A missing or unreadable limit keeps the value the member already has, at first 0.5 and 2.0.
    ParseSchematicDouble(root.FindAttribute("minscale"), m_minScale);
    ParseSchematicDouble(root.FindAttribute("maxscale"), m_maxScale);

    const wxString* source = background.FindAttribute("src");
    const wxString picture = ControlItemImage::ResolvePictureFile(path, source ? *source : wxString());
    {
        // Silences the toolkit's own log messages while the picture is loaded; the block ends the
        // silence again.
        wxLogNull quiet;
        if (!wxFileName::FileExists(picture) || !m_image.LoadFile(picture, wxBITMAP_TYPE_ANY) || !m_image.IsOk())
        {
            // An empty image also makes Rescale return at once.
            m_image = wxImage();
            return;
        }
    }
    m_scaledImage = m_image;
    m_scaledBitmap = wxBitmap(m_scaledImage);
    SetPictureSize(m_image.GetSize());

    // FindChild moves this position forward, so the controls are created in file order. That order
    // matters, as a control can become a child of an earlier one.
    int position = 0;
    for (XmlNode control = root.FindChild("control", &position); !control.IsEmpty();
         control = root.FindChild("control", &position))
        CreateControl(control);
}

void SchematicMainPanel::CreateControl(const XmlNode& element)
{
    kq::PropertyMap attributes;
    // Set before the element's attributes, so that a "background" in the file replaces it.
    attributes.SetString("background", "transparent");
    for (int i = 0; i < element.CountAttributes(); ++i)
    {
        const wxString* key = element.GetAttributeName(i);
        const wxString* value = element.GetAttributeValue(i);
        if (key && !key->empty())
            attributes.SetString(*key, value ? *value : wxString());
    }
    // Set after the element's attributes, so that the file cannot replace it.
    attributes.SetString("basepath", m_resolvedFile.GetFullPath());
    const wxString type = attributes.GetText("type", wxString());
    const int x = attributes.GetLong("x", -1);
    const int y = attributes.GetLong("y", -1);
    const bool quietFail = attributes.GetBool("quietfail", false);

    const wxPoint origin = ControlItemScreenOrigin(this);
    const wxPoint point(x + origin.x, y + origin.y);
    wxWindow* parent = this;
    // Searches from the newest item back, so the innermost one under the point becomes the parent.
    // With A at 0,0 sized 200 by 200 and B at 50,50 sized 100 by 100, a control at 60,60 goes into
    // B. Comparing x and y with item rectangles works because loading runs at scale 1.0.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        const wxRect rect(ControlItemScreenOrigin(*it), (*it)->GetSize());
        if (rect.Contains(point))
        {
            parent = (*it)->GetWindow();
            break;
        }
    }
    ControlItem* item = CreateControlItem(type, attributes, GetDocument(), parent, wxID_ANY, wxDefaultPosition,
                                          wxDefaultSize, 0, "ControlItem");
    const wxString path = m_resolvedFile.GetFullPath();
    if (!item)
    {
        kqx::ShowErrorMessageBox(this, AppError::InvalidControl.Format3(path, type, SchematicText::UnknownType.GetText()),
                                 nullptr, kqx::MsgIconError | kqx::MsgClose);
        return;
    }
    if (!item->IsValid())
    {
        // Has to be fetched before Destroy, after which the item can no longer be asked.
        // "quietfail" suppresses the message for an invalid item, but not the one for an unknown
        // type.
        wxString reason = item->GetErrorText();
        // An item that says nothing is still named, with its type as the reason.
        if (reason.empty())
            reason = ControlItemInvalidReason(type);
        item->Destroy();
        if (!quietFail)
            kqx::ShowErrorMessageBox(this, AppError::InvalidControl.Format3(path, type, reason), nullptr,
                                     kqx::MsgIconError | kqx::MsgClose);
        return;
    }
    item->PlaceAtAnchor(m_scale, origin.x, origin.y);
    m_items.push_back(item);
    // Set here and cleared in Reload, so one item that needs cyclic updates is enough for the
    // whole panel.
    if (item->NeedsCyclicUpdate())
        m_hasActiveItems = true;
}

// Keeps 20 pixels free in each direction and rounds down to a tenth. A container of 1000 by 700
// and a picture of 800 by 600 give 1.225 and 1.133, hence 1.1. The maximum is applied last and
// wins if the limits cross.
double SchematicMainPanel::ComputeScale(const wxSize& container, const wxSize& picture, double minScale,
                                        double maxScale)
{
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return 0.0;
    const double sx = (container.GetWidth() - 20.0) / picture.GetWidth();
    const double sy = (container.GetHeight() - 20.0) / picture.GetHeight();
    if (sx <= 0.0 || sy <= 0.0)
        return 0.0;
    double s = std::floor(std::min(sx, sy) * 10.0) / 10.0;
    s = std::max(s, minScale);
    s = std::min(s, maxScale);
    return s;
}

void SchematicMainPanel::Rescale()
{
    if (!m_autoScale || !m_image.IsOk())
        return;
    double s = ComputeScale(m_container->GetSize(), m_image.GetSize(), m_minScale, m_maxScale);
    if (s <= 0.0)
        return;
    if (m_scalingDisabled)
        s = 1.0;
    // An exact comparison is enough, since equal tenths and limits come out of the same
    // calculation. It spares the costly scaling while the container grows or shrinks within one
    // step.
    if (s == m_scale)
        return;
    m_scale = s;
    const wxSize size(static_cast<int>(m_image.GetWidth() * s), static_cast<int>(m_image.GetHeight() * s));
    // Scales from the original and not from the last result, so repeated changes do not add up to
    // a loss of quality.
    m_scaledImage = m_image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NORMAL);
    m_scaledBitmap = wxBitmap(m_scaledImage);
    SetPictureSize(size);
    Refresh();
    // Moves the panel to its new centred position; the origin below is read after that, or the
    // items would be placed relative to the old one.
    m_container->Layout();
    const wxPoint origin = ControlItemScreenOrigin(this);
    for (ControlItem* item : m_items)
        item->Place(m_scale, origin.x, origin.y);
    m_container->SetVirtualSize(GetSize());
    m_container->AdjustScrollbars();
    m_container->Refresh();
}

void SchematicMainPanel::Reload()
{
    // Goes backwards because a later item can be a child of an earlier one. Destroying the parent
    // first would take the child with it and leave a dangling pointer in the list.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        (*it)->Destroy();
    m_items.clear();
    m_hasActiveItems = false;
    // LoadSchematic shows the picture at its original size, so the scale must agree before items
    // are placed; Rescale then fits everything to the container.
    m_scale = 1.0;
    LoadSchematic();
    Rescale();
}

void SchematicMainPanel::OnContainerSize(wxSizeEvent& event)
{
    Rescale();
    // Lets the scrolled window handle its own size event as well.
    event.Skip();
}

// Paints the piece of the picture that lies behind a screen rectangle into dc, whose origin is
// that rectangle's corner. With the panel at 100,100, a rectangle at 90,120 starts at -10,20 in
// the panel, so the picture begins 10 pixels from the left and the strip keeps the background
// colour. Returns false when there is no picture.
bool SchematicMainPanel::DrawBackgroundBehind(wxDC& dc, const wxRect& screenRect)
{
    if (!m_scaledBitmap.IsOk())
        return false;
    const wxPoint origin = ControlItemScreenOrigin(this);
    const wxRect inPanel(screenRect.GetPosition() - origin, screenRect.GetSize());
    const wxRect picture(m_scaledBitmap.GetSize());
    const wxRect part = inPanel.Intersect(picture);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (part.IsEmpty())
        return true;
    dc.DrawBitmap(m_scaledBitmap.GetSubBitmap(part), part.x - inPanel.x, part.y - inPanel.y, true);
    return true;
}

void SchematicMainPanel::OnEraseBackground(wxEraseEvent& event)
{
    // Without a picture the default handling fills the pane with its background colour.
    if (!m_scaledBitmap.IsOk())
    {
        event.Skip();
        return;
    }
    // The event may carry no device context; then one for the client area is used.
    if (wxDC* dc = event.GetDC())
    {
        dc->DrawBitmap(m_scaledBitmap, 0, 0, true);
        if (m_showGrid)
            DrawGrid(*dc);
    }
    else
    {
        wxClientDC client(this);
        client.DrawBitmap(m_scaledBitmap, 0, 0, true);
        if (m_showGrid)
            DrawGrid(client);
    }
}

void SchematicMainPanel::OnPaint(wxPaintEvent&)
{
    // The object must exist even though nothing is drawn with it: it marks the area as painted,
    // without which the system may keep sending paint events.
    wxPaintDC dc(this);
}

void SchematicMainPanel::DrawGrid(wxDC& dc)
{
    const wxSize size = GetClientSize();
    // The hundreds must be tested first, as they are multiples of 50 too: 200 is solid, 150 dashed
    // and 160 dotted.
    const auto pen = [this](int at) {
        if (at % 100 == 0)
            return wxPen(m_gridColour, 1, wxPENSTYLE_SOLID);
        if (at % 50 == 0)
            return wxPen(m_gridColour, 1, wxPENSTYLE_LONG_DASH);
        return wxPen(m_gridColour, 1, wxPENSTYLE_DOT);
    };
    for (int x = 10; x < size.GetWidth(); x += 10)
    {
        dc.SetPen(pen(x));
        dc.DrawLine(x, 0, x, size.GetHeight());
    }
    for (int y = 10; y < size.GetHeight(); y += 10)
    {
        dc.SetPen(pen(y));
        dc.DrawLine(0, y, size.GetWidth(), y);
    }
}

void SchematicMainPanel::OnMenu(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ReloadCommandId:
        Reload();
        break;
    case GridCommandId:
        m_showGrid = !m_showGrid;
        Refresh();
        break;
    case ScalingCommandId:
        m_scalingDisabled = !m_scalingDisabled;
        // Has an effect with automatic scaling alone, since Rescale otherwise returns at once.
        Rescale();
        break;
    default:
        event.Skip();
    }
}

void SchematicMainPanel::OnContextMenu(wxContextMenuEvent&)
{
}
