// The language texts of the oscilloscope's menu and diagram (domain
// "Oscilloscope", and the frame's "OscilloscopeFrame").
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace OscilloscopeText
{
extern kqx::ResText Time;            // the value tip's "Time"
extern kqx::ResTextMenu ExportImage; // 6019
extern kqx::ResTextMenu ExportImageHelp;
extern kqx::ResTextMenu ExportData; // 6020
extern kqx::ResTextMenu ExportDataHelp;
extern kqx::ResTextMenu AddComment; // 6021
extern kqx::ResTextMenu AddCommentHelp;
extern kqx::ResText SaveImageTitle;
extern kqx::ResText SaveDataTitle;
extern kqx::ResText Timestamp; // the CSV export's first column head
extern kqx::ResText CommentMessage;
extern kqx::ResText CommentTitle;
extern kqx::ResText ScopeDataTitle; // "OscilloscopeFrame": the save dialog's title
}
