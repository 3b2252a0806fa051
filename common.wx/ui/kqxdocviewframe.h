// The base of every secondary document window: bound to one document and one
// view, titled with the document's name, the window kind and the application
// name ("drive - Actual Values : MOVRIXpc").
#pragma once
#include <wx/frame.h>

class wxDocument;
class wxView;

namespace kqx
{
class DocViewFrame : public wxFrame
{
public:
    // The id, position and size are always any and default.
    DocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~DocViewFrame() override;

    // The title: label, " - ", the title base, " : " and the application name.
    void SetLabel(const wxString& label) override;
    // A first show lays the window out in its own size, not in the toolkit's
    // 2 x 1 pixels of a window the window manager has not framed yet.
    bool Show(bool show = true) override;
    // A modal box of the window that is still open is ended first, as
    // cancelled; the window goes once the box has returned.
    bool Destroy() override;

    virtual void SetDocument(wxDocument* document) { m_document = document; }
    virtual void SetView(wxView* view) { m_view = view; }
    // Redraws from the document; nothing here.
    virtual void UpdateContents() {}

    // A view's close: when the window is to go, its frame lets go of the view
    // and the document and is destroyed. Always true.
    static bool CloseFrameOf(wxView* view, bool deleteWindow);

    wxDocument* GetDocument() const { return m_document; }
    bool HasDocument() const { return m_document != nullptr; }
    wxView* GetView() const { return m_view; }
    const wxString& GetTitleBase() const { return m_titleBase; }
    // Stores the window kind's text and lets the view rebuild the title.
    void SetTitleBase(const wxString& text);

protected:
    // Every document window keeps its place by one rule. Once it is built it
    // takes the rectangle in which the user left it (only the place when its
    // contents give its size: it has no resize border) and lays itself out
    // in it; nothing changes its size afterwards.
    void RestoreGeometry();
    // Stores where the window stands, once: when it is destroyed, while the
    // window manager's frame around it is still known, or else (destroyed
    // with its parent) from the destructor of its own class, whose name
    // names the settings of a window named "frame".
    void SaveGeometry();

private:
    void OnExit(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxDocument* m_document;
    wxView* m_view;
    wxString m_titleBase;
    bool m_geometrySaved = false;

    wxDECLARE_CLASS(DocViewFrame);
    wxDECLARE_EVENT_TABLE();
};
}
