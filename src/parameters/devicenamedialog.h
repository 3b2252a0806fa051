// The common part of the small dialogs that show one name the drive keeps in a
// text property of one parameter: the name field, Read, Write, Close and a
// status bar. The dialog listens to the document for the parameter, asks the
// drive for the name when it opens and on Read, and writes the field's text
// through the document, reporting a refused write at once and a write the
// drive answers with an error when its answer arrives.
#pragma once
#include <wx/dialog.h>

#include <cstdint>

class InverterDocument;
class wxButton;
class wxStatusBar;
class wxTextCtrl;

namespace kqx
{
class ResText;
}

class DeviceNameDialog : public wxDialog
{
public:
    static constexpr int NameTextId = 6047;
    static constexpr int ReadId = 6048;
    static constexpr int WriteId = 6049;
    static constexpr int WriteDoneId = 6050;
    static constexpr int NameChangedId = 6051;
    // Caption, system menu, close box, minimise box, clip children; not resizable.
    static constexpr long DialogStyle = 0x20401C00;

    ~DeviceNameDialog() override;

    wxTextCtrl* GetNameText() const { return m_nameText; }
    wxButton* GetReadButton() const { return m_readButton; }
    wxButton* GetWriteButton() const { return m_writeButton; }
    wxStatusBar* GetStatusBar() const { return m_statusBar; }

protected:
    // key: the parameter, property: its text property holding the name.
    DeviceNameDialog(InverterDocument* document, wxWindow* parent, const wxString& title, const wxString& name,
                     uint32_t key, const wxString& property, const kqx::ResText& readText,
                     const kqx::ResText& writeText);

    // Asks the drive for the name; the answer arrives as a document notification.
    void RequestName();
    // The text to write, taken from the field; false when nothing is to be written.
    virtual bool PrepareWrite(wxString& text) = 0;
    void ShowError(const wxString& message);

    InverterDocument* m_document;

private:
    void OnRead(wxCommandEvent& event);
    void OnWrite(wxCommandEvent& event);
    void OnNameChanged(wxCommandEvent& event);
    void OnWriteDone(wxCommandEvent& event);
    void ShowWriteError(int32_t code);

    const uint32_t m_key;
    const wxString m_property;
    wxTextCtrl* m_nameText = nullptr;
    wxButton* m_readButton = nullptr;
    wxButton* m_writeButton = nullptr;
    wxStatusBar* m_statusBar = nullptr;
};
