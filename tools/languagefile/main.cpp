// Writes the program's English language file: one row per registered
// language text outside the "Brand" domain (the brand file names those), the
// texts of "Application" first, each with its built-in text. A few built-in
// texts (the lookup table's menu and tool texts, which have the error state's
// wording, and some misspelt ones) get their own here. The tool links every library of the program whole, so
// the file holds every text the program registers.
//
//   languagefile <output path>
#include "common.wx/files/csvfilesequential.h"
#include "common.wx/text/kqxcsvstring.h"
#include "common.wx/text/kqxrestext.h"

#include <wx/init.h>

#include <cstdio>

namespace
{
const wxChar Quote[] = wxT("\"");

// Texts whose built-in wording is another entry's, misspelt or says nothing:
// the language file names them, so that the lookup table's tool is not a
// second "Error / Warning" and a check box's tip is more than "Enable".
struct OwnWording
{
    const char* domain;
    const char* key;
    const char* text;
};
const OwnWording OwnWordings[] = {
    {"Application", "tasks.lut", "&Lookup Table"},
    {"Application", "help tasks.lut", "Show the lookup table"},
    {"Application", "tool.lut", "Lookup Table"},
    {"Application", "help tool.lut", "Show the lookup table"},
    {"SelfComm", "done", "The $1 Self Commissioning finished successfully."},
    {"SaveDlg", "QuestionNew", "The parameter data has not been saved yet. Do you want to save it?"},
    {"Application", "help tool.man override", "Set this value from the PC"},
};

wxString EnglishText(const kqx::ResText& text)
{
    for (const OwnWording& own : OwnWordings)
        if (text.GetDomain() == own.domain && text.GetKey() == own.key)
            return own.text;
    return text.GetDefaultText();
}

// A text cell as the language export writes it ("\\" before a text that does
// not begin with a letter), quoted besides when it begins or ends with a blank:
// the reader drops unquoted trailing blanks, and "Error: " must stay as it is.
void AddTextCell(kqx::CsvFileSequential& file, const wxString& text)
{
    const bool letter = !text.empty() && wxIsalpha(text[0]) && text[0] < 0x80;
    const wxString cell = text.empty() || letter ? text : "\\" + text;
    const bool blankEdge = !cell.empty() && (wxIsspace(cell[0]) || wxIsspace(cell.Last()));
    if (blankEdge)
        file.AddRawField(Quote + kqx::CsvString::Escape(cell, Quote) + Quote);
    else
        file.AddField(cell);
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: languagefile <output path>\n");
        return 2;
    }
    wxInitializer toolkit;
    kqx::CsvFileSequential file("\t", "\"");
    if (!file.Create(wxString::FromUTF8(argv[1])))
    {
        std::fprintf(stderr, "languagefile: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const wxString& cell : {wxString("Text Type"), wxString("Domain"), wxString("Key"),
                                 wxString("English (United States)|en_US")})
        file.AddField(cell);
    file.NewLine();
    for (const bool application : {true, false})
        for (size_t i = 0; i < kqx::ResText::GetCount(); ++i)
        {
            const wxString& domain = kqx::ResText::GetAt(i).GetDomain();
            if ((domain == "Application") != application || domain == "Brand")
                continue;
            const kqx::ResText& text = kqx::ResText::GetAt(i);
            file.AddField(text.GetTypeName());
            file.AddField(domain);
            file.AddField(text.GetKey());
            AddTextCell(file, EnglishText(text));
            file.NewLine();
        }
    if (!file.Close())
    {
        std::fprintf(stderr, "languagefile: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
