// Language texts: every text the program shows to a user is a global object of
// ResText (or one of its kinds) that registers itself during static
// initialisation. A language file fills in translations; until then every text
// shows its built-in English default.
#pragma once
#include <wx/string.h>

#include <cstddef>

namespace kqx
{
class ResText
{
public:
    // The key is stored with every "&" removed; the default text keeps it.
    ResText(const wxString& domain, const wxString& key, const wxString& defaultText);
    virtual ~ResText() = default;
    ResText(const ResText&) = delete;
    ResText& operator=(const ResText&) = delete;

    // "Text" here; each kind answers with its own name.
    virtual wxString GetTypeName() const;

    const wxString& GetDomain() const { return m_domain; }
    const wxString& GetKey() const { return m_key; }
    const wxString& GetDefaultText() const { return m_defaultText; }
    const wxString& GetTranslation() const { return m_translation; }
    void SetTranslation(const wxString& translation) { m_translation = translation; }
    // The translation when there is one, else the default text.
    const wxString& GetText() const { return m_translation.empty() ? m_defaultText : m_translation; }

    // The current text with "$1" ... "$4" replaced, one placeholder after the
    // other over the growing result; higher placeholders stay as they are.
    wxString Format1(const wxString& a1) const;
    wxString Format2(const wxString& a1, const wxString& a2) const;
    wxString Format3(const wxString& a1, const wxString& a2, const wxString& a3) const;
    wxString Format4(const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4) const;

    // The registry: every text in the order of construction, run-time texts last.
    static void Register(ResText& text);
    static std::size_t GetCount();
    static ResText& GetAt(std::size_t index);
    // The first registered text with that identity, or null.
    static ResText* Find(const wxString& typeName, const wxString& domain, const wxString& key);

    // The current text of the first text with that identity, else "type|domain|key".
    static wxString Lookup(const wxString& typeName, const wxString& domain, const wxString& key);
    // "resource:Type|Domain|Key" gives the Lookup of that identity; any other text
    // comes back unchanged.
    static wxString ResolveReference(const wxString& text);

    // Texts that only a language file declares (type name "Text"), owned here.
    static ResText* FindRuntimeText(const wxString& domain, const wxString& key);
    static ResText& GetRuntimeText(const wxString& domain, const wxString& key, const wxString& defaultText);

    // Empty the translations outside, respectively inside, the domain "Brand".
    static void ClearTranslations();
    static void ClearBrandTranslations();

    // The language loaded last ("en_US", "English (United States)" at start).
    static const wxString& GetLanguageId();
    static const wxString& GetLanguageName();
    static void SetLanguage(const wxString& id, const wxString& name);

private:
    wxString m_domain;
    wxString m_key;
    wxString m_translation;
    wxString m_defaultText;
};

// A button label: the key is the label without "&", the default text the label.
class ResTextButton : public ResText
{
public:
    ResTextButton(const wxString& domain, const wxString& label) : ResText(domain, label, label) {}
    wxString GetTypeName() const override;
};

class ResTextMenu : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};

// Error texts carry their number in the default text ("E10200 File '$1' not found!").
class ResTextError : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};

class ResTextStatus : public ResText
{
public:
    using ResText::ResText;
    wxString GetTypeName() const override;
};
}
