// The view of a parameter window: kind 0 parameter values ("para"), 1
// parameter administration ("paraAdmin"), 2 parameter selection, 3 MMI
// administration ("MMIAdmin").
#pragma once
#include <wx/docview.h>

class InverterViewParameter : public wxView
{
public:
    // The second argument is ignored: the window always gets -1.
    explicit InverterViewParameter(int kind = 0, int = -1) : m_kind(kind) {}

    int GetKind() const { return m_kind; }
    int GetSecond() const { return m_second; }

    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;

    // "para", "paraAdmin", "MMIAdmin", else the class name.
    static wxString GetKindViewName(int kind);

private:
    int m_kind;
    int m_second = -1;

    wxDECLARE_DYNAMIC_CLASS(InverterViewParameter);
};

InverterViewParameter* CreateInverterViewParameter(wxDocument* document, int kind);
