#include "core/documenttexts.h"

namespace DocumentText
{
kqx::ResText SaveTitle("SaveDlg", "Title", "$1 - $2");
kqx::ResText SaveQuestion("SaveDlg", "Question", "File '$1' has changed. Do you want to save changes?");
kqx::ResText SaveQuestionNew("SaveDlg", "QuestionNew", "The Data has not been saved yet. Do you want to save the data?");
kqx::ResText ActionClose("SaveDlg", "Close", "close");
kqx::ResText ActionExit("SaveDlg", "Exit", "exit");
kqx::ResText WriteQuestion("SaveDlg", "WriteQuestion",
                           "There are changed parameters. Write changed parameters to device?");
kqx::ResTextButton WriteAnd("SaveDlg", "&Write and $1");
kqx::ResTextButton SaveAnd("SaveDlg", "&Save and $1");
kqx::ResTextButton DiscardAnd("SaveDlg", "&Discard and $1");
kqx::ResTextButton AbortAction("SaveDlg", "&Abort $1");
kqx::ResTextButton Abort("Application", "&Abort");
kqx::ResTextMenu NewFile("Application", "new file", "new file");
}
