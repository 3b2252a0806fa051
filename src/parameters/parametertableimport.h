// The import of the parameter table that the Plemmora tool exports: a
// ";"-separated text whose data lines each create one new parameter
// definition (parameter administration) or MMI data entry (MMI
// administration) in a document and set up to thirteen of its properties. The
// import changes the document only; nothing is sent to the drive. Errors of
// single lines are collected and reported together, the lines before them
// stay imported (there is no undo).
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class wxWindow;

class ParameterTableImport
{
public:
    // The parameter frame's kinds that import.
    static constexpr int ParAdminKind = 1;
    static constexpr int MmiAdminKind = 3;
    // A line needs this many fields to count.
    static constexpr size_t FieldCount = 14;

    enum class Status
    {
        Imported,      // the data was read; GetErrors holds the lines that failed
        NothingToDo,   // no document, or a frame kind that imports nothing
        CannotOpen,    // E1003
        NotATable,     // E601: the head is not the tool's
        NoStartOfData, // E603
    };

    // The native group of the new entries by the parameter frame's kind:
    // parameter administration 2, MMI administration 14, the other two kinds
    // 0 (nothing is imported); a kind outside 0 to 3 reports an internal
    // error and gives 0.
    static uint32_t GetImportGroup(int frameKind);

    ParameterTableImport(InverterDocument* document, uint32_t nativeGroup);

    // Reads the file and creates its entries.
    Status Import(const wxString& path);

    // One E602 or E604 line per failure, in file order.
    const wxArrayString& GetErrors() const { return m_errors; }
    // The ids of the entries created, in file order.
    const std::vector<uint32_t>& GetCreatedIds() const { return m_createdIds; }

    // The import of a parameter frame of that kind, with its error boxes
    // (parent the frame); true when the frame has to set its grid up again.
    static bool ImportWithMessages(wxWindow* frame, InverterDocument* document, int frameKind, const wxString& path);
    // What the frame does after its import command.
    enum class CommandResult
    {
        Cancelled,   // nothing
        FileRefused, // fill the group choice again
        Imported,    // set the grid up again, then fill the group choice again
    };
    // The frame's import command: asks for the file (starting in the frame's
    // "ImportPath" folder, which it then keeps) and imports it.
    static CommandResult RunImportCommand(wxWindow* frame, InverterDocument* document, int frameKind);

private:
    void ImportLine(const wxArrayString& fields, unsigned lineNumber);
    void AddError(const wxString& line);

    InverterDocument* m_document;
    uint32_t m_nativeGroup;
    wxArrayString m_errors;
    std::vector<uint32_t> m_createdIds;
};
