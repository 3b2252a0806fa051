// Language texts of the document's parameter lists, group choices, transfer
// questions and customer files.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace ParameterText
{
// Domain "Document": group names and captions of the views' selectors.
extern kqx::ResText GroupNumber;            // "group $1"
extern kqx::ResText AllParameters;          // selection -1
extern kqx::ResText DataSetsDifferent;      // selection -3
extern kqx::ResText CompareValuesDifferent; // selection -2
extern kqx::ResText MmiAllGroups;           // "All Groups"
extern kqx::ResText MmiGroup;               // "$1 : group $2"
extern kqx::ResText LanguageTextMissing;    // $1 the language
extern kqx::ResTextError ErrorLabelMissing; // E1501, $1 the parameter's caption

// Domain "Application": the questions of a transfer that found nothing modified.
extern kqx::ResText WriteValuesTitle;
extern kqx::ResText WriteValuesQuestion;
extern kqx::ResText WriteParameterTitle;
extern kqx::ResText WriteParameterQuestion;
extern kqx::ResText WriteMmiTitle;
extern kqx::ResText WriteMmiQuestion;

// E1001: $1 the path, $2 line, $3 column, $4 the parser's text.
extern kqx::ResTextError ErrorXmlFile;
}
