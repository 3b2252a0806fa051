// The base of the main window: one main frame per open device document, in a
// process-wide list in creation order. A frame without a document is free and
// is reused for the next document; a frame that loses its document closes
// itself while another main frame remains.
#pragma once
#include <wx/docview.h>
#include <wx/frame.h>

#include <vector>

namespace kqx
{
class DocFrame : public wxDocParentFrameAny<wxFrame>
{
public:
    // Two-step creation: the object joins the frame list, the window comes later.
    DocFrame();
    // Only the manager, the title and the name are used: no parent, any id,
    // the default position, size and frame style.
    DocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
             const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~DocFrame() override;

    // Stores the document; with one, the title becomes the manager's frame
    // title for it; without, the frame closes itself when another main frame
    // remains (once).
    virtual void SetDocument(wxDocument* document);
    virtual void SetMainView(wxView* view) { m_mainView = view; }
    bool Show(bool show = true) override;
    // A modal box of the frame that is still open is ended first, as
    // cancelled; the frame goes once the box has returned.
    bool Destroy() override;

    wxDocument* GetDocument() const { return m_document; }
    bool HasDocument() const { return m_document != nullptr; }
    wxView* GetMainView() const { return m_mainView; }
    bool HasMainView() const { return m_mainView != nullptr; }
    bool IsClosingItself() const { return m_closingItself; }

    static const std::vector<DocFrame*>& GetFrameList();
    // The first frame of the list without a document, or null.
    static DocFrame* FindFrameWithoutDocument();
    // Moves the frame (n - 1) x 30 pixels right and down, n the number of frames.
    void CascadeFrame();
    // Forgets the document manager, which is about to be deleted.
    void DetachDocManager() { m_docManager = nullptr; }

protected:
    // Forgets the document without the closing that SetDocument does.
    void DetachDocument() { m_document = nullptr; }

private:
    void OnActivate(wxActivateEvent& event);

    wxDocument* m_document = nullptr;
    wxView* m_mainView = nullptr;
    bool m_closingItself = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(DocFrame);
    wxDECLARE_EVENT_TABLE();
};
}
