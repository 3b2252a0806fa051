/*
 * Keeps one program-wide list of pointers that each text joins in its constructor, and searches it
 * from the front by type, domain and key. Texts created at run time are owned by a second list but
 * registered in the first too, so finding and clearing reach them as well. A change of language
 * empties and refills the translations of these same objects, and an empty one falls back to the
 * default text.
 */
#include "common.wx/text/kqxrestext.h"

#include <memory>
#include <vector>

namespace kqx
{
namespace
{
// Function-local statics: a text in any unit may register during static
// initialisation, whatever the order in which the units are initialised.
std::vector<ResText*>& Registry()
{
    static std::vector<ResText*> texts;
    return texts;
}

// Owns the run-time texts. The registry keeps plain pointers to them, so each is allocated on its
// own and stays in place when this vector grows.
std::vector<std::unique_ptr<ResText>>& RuntimeTexts()
{
    static std::vector<std::unique_ptr<ResText>> texts;
    return texts;
}

struct Language
{
    wxString id = "en_US";
    wxString name = "English (United States)";
};

Language& CurrentLanguage()
{
    static Language language;
    return language;
}

// Replaces each placeholder in turn over the growing result, so a placeholder
// that an earlier argument brought in is filled by a later one.
wxString Fill(const wxString& text, std::initializer_list<const wxString*> args)
{
    // With "$1: $2" and the arguments "a$2" and "b", the first step gives "a$2: $2" and the second
    // "ab: b".
    wxString result = text;
    int number = 1;
    for (const wxString* arg : args)
        result.Replace(wxString::Format("$%d", number++), *arg);
    return result;
}

void ClearIf(bool brand)
{
    for (ResText* text : Registry())
        if ((text->GetDomain() == "Brand") == brand)
            text->SetTranslation(wxString());
}
}

ResText::ResText(const wxString& domain, const wxString& key, const wxString& defaultText)
    : m_domain(domain), m_defaultText(defaultText)
{
    m_key = key;
    // A label "&Open" is found as "Open". Find compares keys exactly, so callers and language
    // files must leave out the "&".
    m_key.Replace("&", wxString());
    // Only the address is stored. The type name cannot be asked for yet, since a virtual call in
    // this constructor would not reach the derived class.
    Register(*this);
}

wxString ResText::GetTypeName() const
{
    return "Text";
}

wxString ResText::Format1(const wxString& a1) const
{
    return Fill(GetText(), {&a1});
}

wxString ResText::Format2(const wxString& a1, const wxString& a2) const
{
    return Fill(GetText(), {&a1, &a2});
}

wxString ResText::Format3(const wxString& a1, const wxString& a2, const wxString& a3) const
{
    return Fill(GetText(), {&a1, &a2, &a3});
}

wxString ResText::Format4(const wxString& a1, const wxString& a2, const wxString& a3, const wxString& a4) const
{
    return Fill(GetText(), {&a1, &a2, &a3, &a4});
}

void ResText::Register(ResText& text)
{
    Registry().push_back(&text);
}

std::size_t ResText::GetCount()
{
    return Registry().size();
}

ResText& ResText::GetAt(std::size_t index)
{
    // An index past the end throws std::out_of_range.
    return *Registry().at(index);
}

ResText* ResText::Find(const wxString& typeName, const wxString& domain, const wxString& key)
{
    // Key and domain first: the type name is made by a virtual call.
    for (ResText* text : Registry())
        if (text->m_key == key && text->m_domain == domain && text->GetTypeName() == typeName)
            return text;
    return nullptr;
}

wxString ResText::Lookup(const wxString& typeName, const wxString& domain, const wxString& key)
{
    if (const ResText* text = Find(typeName, domain, key))
        return text->GetText();
    return typeName + "|" + domain + "|" + key;
}

wxString ResText::ResolveReference(const wxString& text)
{
    const int colon = text.Find(':');
    if (colon == wxNOT_FOUND || text.Left(colon) != "resource")
        return text;
    const wxString reference = text.Mid(colon + 1);
    if (reference.empty())
        return text;
    // Type up to the first "|", key after the last one, the domain in between
    // (which may itself hold "|").
    const wxString rest = reference.AfterFirst('|');
    // "resource:Button|A|B|OK" looks up type "Button", domain "A|B" and key "OK".
    return Lookup(reference.BeforeFirst('|'), rest.BeforeLast('|'), reference.AfterLast('|'));
}

ResText* ResText::FindRuntimeText(const wxString& domain, const wxString& key)
{
    for (const auto& text : RuntimeTexts())
        if (text->m_domain == domain && text->m_key == key)
            return text.get();
    return nullptr;
}

ResText& ResText::GetRuntimeText(const wxString& domain, const wxString& key, const wxString& defaultText)
{
    if (ResText* text = FindRuntimeText(domain, key))
        return *text;
    // The constructor registers the new text, so Find sees it from now on. The default text counts
    // only here; an existing text keeps its own.
    RuntimeTexts().push_back(std::make_unique<ResText>(domain, key, defaultText));
    return *RuntimeTexts().back();
}

void ResText::ClearTranslations()
{
    ClearIf(false);
}

void ResText::ClearBrandTranslations()
{
    ClearIf(true);
}

const wxString& ResText::GetLanguageId()
{
    return CurrentLanguage().id;
}

const wxString& ResText::GetLanguageName()
{
    return CurrentLanguage().name;
}

void ResText::SetLanguage(const wxString& id, const wxString& name)
{
    // The new value is complete before it is assigned, so id and name may refer to the current
    // language's own strings.
    CurrentLanguage() = Language{id, name};
}

wxString ResTextButton::GetTypeName() const
{
    return "Button";
}

wxString ResTextMenu::GetTypeName() const
{
    return "Menu";
}

wxString ResTextError::GetTypeName() const
{
    return "Error";
}

wxString ResTextStatus::GetTypeName() const
{
    return "Status";
}
}
