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

// The control panel's texts (domains "Oscilloscope" and "InternalOscilloscope").
namespace OscilloscopeText
{
extern kqx::ResText Div;
extern kqx::ResText Channel; // "Channel $1"
extern kqx::ResText Acquisition;
extern kqx::ResText Duration;
extern kqx::ResText SampleInterval;
extern kqx::ResText Samples; // "$1 Samples"
extern kqx::ResText ChannelOff;
extern kqx::ResText SelectSignalHelp;
extern kqx::ResText ScaleHelp;
extern kqx::ResText PositionHelp;
extern kqx::ResText TimeScaleHelp;
extern kqx::ResText TimePositionHelp;
extern kqx::ResTextMenu ShowChannelTip;
extern kqx::ResText InternalTitle;
extern kqx::ResText InternalActive;
extern kqx::ResText InternalActiveHelp;
extern kqx::ResText InternalConfigTitle;
extern kqx::ResText Prescaler;
extern kqx::ResText Trigger;
extern kqx::ResText Threshold;
extern kqx::ResText InternalControlsTitle;
extern kqx::ResText Configure;
extern kqx::ResText Pause;
extern kqx::ResText Play;
extern kqx::ResText GetData;
extern kqx::ResText StopGetData;
extern kqx::ResText RingStartInvalid; // "$1": the ring start
}

// The online panel's texts.
namespace OscilloscopeText
{
extern kqx::ResText RollMode;
extern kqx::ResText RollModeHelp;
extern kqx::ResText StopOnError;
extern kqx::ResText StopOnErrorHelp;
extern kqx::ResText StopOnVirtualOutput;
extern kqx::ResText StopOnVirtualOutputHelp;
extern kqx::ResText AutoScale;
extern kqx::ResText AutoScaleHelp;
extern kqx::ResTextButton Start;
extern kqx::ResTextButton Stop;
extern kqx::ResTextButton Reset;
extern kqx::ResText StartHelp;
extern kqx::ResText StopHelp;
extern kqx::ResText ResetHelp;
extern kqx::ResText SamplesEstimatedHelp;
extern kqx::ResText SamplesHeldHelp;
extern kqx::ResText FrameName; // "OscilloscopeFrame": the result messages' prefix
}
