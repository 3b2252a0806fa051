/*
 * Defines the grid's texts, each with a domain, a key and an English default, as objects built
 * during program start. The functions at the end look up the application's texts at each call
 * instead, so they hold no copies of them. Placeholders such as $1 are left in the returned texts
 * for the caller to fill.
 */
#include "parameters/parametergridtexts.h"

namespace GridText
{
kqx::ResText LabelIndex("ParameterGrid", "col label index", "Index");
kqx::ResText LabelNumber("ParameterGrid", "col label number", "Number");
kqx::ResText LabelGroup("ParameterGrid", "col label group", "Group");
kqx::ResText LabelGroupIndex("ParameterGrid", "col label group index", "Group Index");
kqx::ResText LabelReadLevel("ParameterGrid", "col label read level", "Read Level");
kqx::ResText LabelWriteLevel("ParameterGrid", "col label write level", "Write Level");
kqx::ResText LabelController("ParameterGrid", "col label controller", "Controller");
kqx::ResText LabelAcceptance("ParameterGrid", "col label acceptance", "Acceptance");
kqx::ResText LabelName("ParameterGrid", "col label name", "Name");
kqx::ResText LabelNameGerman("ParameterGrid", "col label name german", "German Name");
kqx::ResText LabelNameEnglish("ParameterGrid", "col label name english", "English Name");
kqx::ResText LabelUnit("ParameterGrid", "col label unit", "Unit");
kqx::ResText LabelMinValue("ParameterGrid", "col label min value", "Min Value");
kqx::ResText LabelMaxValue("ParameterGrid", "col label max value", "Max Value");
kqx::ResText LabelValue("ParameterGrid", "col label value", "Value");
kqx::ResText LabelValue1("ParameterGrid", "col label value 1", "Value 1");
kqx::ResText LabelValue2("ParameterGrid", "col label value 2", "Value 2");
// The first compare column's key carries no number, while the second one's ends in 2; the key has
// to stay as it is for a lookup by key to find the text.
kqx::ResText LabelCompare1("ParameterGrid", "col label comp value", "Compare 1");
kqx::ResText LabelCompare2("ParameterGrid", "col label comp value 2", "Compare 2");
// With "Compare 1" and a source called "Backup" the default reads "Compare 1: Backup".
kqx::ResText LabelCompareSource("ParameterGrid", "col label comp source", "$1: $2");
kqx::ResText LabelScalingFactor("ParameterGrid", "col label scaling factor", "Scaling Factor");
kqx::ResText LabelDefault("ParameterGrid", "col label default", "Default");

kqx::ResText HelpGroup("ParameterGrid", "col help group", "Number of the group this parameter belongs to");
kqx::ResText HelpGroupIndex("ParameterGrid", "col help group index", "Index inside the parameter group");
kqx::ResText HelpReadLevel("ParameterGrid", "col help read level", "Minimum access level to allow read access");
kqx::ResText HelpWriteLevel("ParameterGrid", "col help write level", "Minimum access level to allow write access");
kqx::ResText HelpController("ParameterGrid", "col help controller", "Controller on which parameter is used");
kqx::ResText HelpAcceptance("ParameterGrid", "col help acceptance", "State at which value is applied");
kqx::ResText HelpNameGerman("ParameterGrid", "col help name german", "German Name");
kqx::ResText HelpNameEnglish("ParameterGrid", "col help name english", "English Name");
kqx::ResText HelpUnit("ParameterGrid", "col help unit", "Unit");
kqx::ResText HelpMinValue("ParameterGrid", "col help min value", "Minimum allowed value");
kqx::ResText HelpMaxValue("ParameterGrid", "col help max value", "Maximum allowed value");
kqx::ResText HelpScalingFactor("ParameterGrid", "col help scaling factor", "Scaling Factor");

kqx::ResText Controller0("ParameterGrid", "controller 0", "App");
kqx::ResText Controller1("ParameterGrid", "controller 1", "Pwr");
kqx::ResText Acceptance0("ParameterGrid", "acceptance 0", "Setup");
kqx::ResText Acceptance1("ParameterGrid", "acceptance 1", "Ready");
kqx::ResText Acceptance2("ParameterGrid", "acceptance 2", "Always");

// The two sidebar texts differ in the place of the ampersand, so that both items can stand in one
// menu with different access keys: A for the first value, S for the second.
kqx::ResText AddToSideBar("ParameterGrid", "Add2Sidebar", "&Add '$1' to sidebar");
kqx::ResText AddToSideBar2("ParameterGrid", "Add2Sidebar2", "Add '$1' to &sidebar");
kqx::ResText AddToSideBarHelp("ParameterGrid", "Add2Sidebar.help", "Append to sidebar");
// Heading of the one message box in which CopyColumnValues lists the errors of all its rows.
kqx::ResTextError CopyErrors("ParameterGrid", "copy errors", "Errors occurred when copying values:");
kqx::ResText ExportFileTitle("ParameterGrid", "exportCSVFile", "Select export file name");

// Searches the types in the order Text, Menu, Error and returns the first hit, so a key present
// under two types yields the earlier one. The default counts only when all three searches fail.
// The result is a reference to the text object, not a copy.
const kqx::ResText& ApplicationText(const wxString& key, const wxString& defaultText)
{
    for (const char* type : {"Text", "Menu", "Error"})
        if (const kqx::ResText* text = kqx::ResText::Find(type, "Application", key))
            return *text;
    return kqx::ResText::GetRuntimeText("Application", key, defaultText);
}

const kqx::ResText& CopyValueText()
{
    return ApplicationText("para.CopyValue1To2", "Copy '$1' to '$2'");
}

// The help key is the command's key with "help " in front; both texts take the same two arguments,
// source first and target second.
const kqx::ResText& CopyValueHelp()
{
    return ApplicationText("help para.CopyValue1To2", "Copy '$1' to '$2' for the selected parameter");
}

// Takes its arguments in the same order as CopyValueText, which lets AppendCopyItem format either
// one with the same call.
const kqx::ResText& CopyAllValuesText()
{
    return ApplicationText("para.CopyAllDisplValues1To2", "Copy all &displayed '$1' to '$2'");
}

const kqx::ResText& CopyAllValuesHelp()
{
    return ApplicationText("help para.CopyAllDisplValues1To2", "Copy '$1' to '$2' for all displayed parameters");
}

const kqx::ResText& CompareText()
{
    return ApplicationText("para.Compare", "&Compare");
}
}
