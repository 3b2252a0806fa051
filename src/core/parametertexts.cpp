/*
 * Defines the texts for parameter lists, group selectors, transfer questions and XML file errors.
 * The objects are static and shared; callers fill in the placeholders when they show a text.
 */
#include "core/parametertexts.h"

namespace ParameterText
{
kqx::ResText GroupNumber("Document", "group", "group $1");
kqx::ResText AllParameters("Document", "all parameters", "All Parameters");
kqx::ResText DataSetsDifferent("Document", "data sets different", "Data Sets Different");
kqx::ResText CompareValuesDifferent("Document", "compare values different", "Values Different");
kqx::ResText MmiAllGroups("Document", "mmi.all groups", "All Groups");
// With "Menu" and 3 this reads "Menu : group 3".
kqx::ResText MmiGroup("Document", "mmi.group", "$1 : group $2");
kqx::ResText LanguageTextMissing("Document", "LangTextMissing", "Text missing in language '$1'!");
kqx::ResTextError ErrorLabelMissing("Application", "E1501", "E1501 $1 Language text is missing!");

// The transfer texts come in pairs, a title and its question, for values, parameters and MMI data.
kqx::ResText WriteValuesTitle("Application", "title.writeValuesQuestion", "Write parameter values");
kqx::ResText WriteValuesQuestion("Application", "writeValuesQuestion",
                                 "No modified parameter values found.\nWrite all parameter values to device?");
kqx::ResText WriteParameterTitle("Application", "title.writeParameterQuestion", "Write parameter");
kqx::ResText WriteParameterQuestion("Application", "writeParameterQuestion",
                                    "No modified parameters found.\nWrite all parameters to device?");
kqx::ResText WriteMmiTitle("Application", "title.writeMMIQuestion", "Write parameter");
kqx::ResText WriteMmiQuestion("Application", "writeMMIQuestion",
                              "No modified MMI data found.\nWrite all MMI data to device?");

kqx::ResTextError ErrorXmlFile("Application", "E1001", "E1001 Error in line $2, column $3 in XML-File '$1':\n'$4'!");
}
