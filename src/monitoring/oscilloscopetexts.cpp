#include "monitoring/oscilloscopetexts.h"

namespace OscilloscopeText
{
namespace
{
const char* const Domain = "Oscilloscope";
}

kqx::ResText Time(Domain, "time", "Time");
kqx::ResTextMenu ExportImage(Domain, "export image", "Export &image file");
kqx::ResTextMenu ExportImageHelp(Domain, "help export image", "Export current diagram as image file");
kqx::ResTextMenu ExportData(Domain, "export data", "Export &data file");
kqx::ResTextMenu ExportDataHelp(Domain, "help export data", "Export current data");
kqx::ResTextMenu AddComment(Domain, "add comment", "&Add comment");
kqx::ResTextMenu AddCommentHelp(Domain, "help add comment", "Add comment");
kqx::ResText SaveImageTitle(Domain, "title.save image", "Select image file");
kqx::ResText SaveDataTitle(Domain, "title.save data", "Select data file");
kqx::ResText Timestamp(Domain, "timestamp", "Timestamp");
kqx::ResText CommentMessage(Domain, "message.add comment", "Enter comment");
kqx::ResText CommentTitle(Domain, "title.add comment", "Add Comment");
kqx::ResText ScopeDataTitle("OscilloscopeFrame", "title.scopeData", "Select scope data file");
}
