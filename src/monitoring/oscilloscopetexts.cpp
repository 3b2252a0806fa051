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

namespace OscilloscopeText
{
namespace
{
const char* const PanelDomain = "Oscilloscope";
const char* const InternalDomain = "InternalOscilloscope";
}

kqx::ResText Div(PanelDomain, "div", "div");
kqx::ResText Channel(PanelDomain, "channel", "Channel $1");
kqx::ResText Acquisition(PanelDomain, "acquisition", "Acquisition");
kqx::ResText Duration(PanelDomain, "duration", "Duration");
kqx::ResText SampleInterval(PanelDomain, "sampleInterval", "Sample interval");
kqx::ResText Samples(PanelDomain, "samples", "$1 Samples");
kqx::ResText ChannelOff(PanelDomain, "channelOff", "Off");
kqx::ResText SelectSignalHelp(PanelDomain, "help.select signal", "Select signal for channel");
kqx::ResText ScaleHelp(PanelDomain, "help.scale", "Set scale per grid for channel");
kqx::ResText PositionHelp(PanelDomain, "help.position", "Set vertical position for channel");
kqx::ResText TimeScaleHelp(PanelDomain, "help.time scale", "Set scale per grid for time axis");
kqx::ResText TimePositionHelp(PanelDomain, "help.time position", "Set horizontal position for start time");
kqx::ResTextMenu ShowChannelTip(PanelDomain, "tooltip.show channel", "Show channel");
kqx::ResText InternalTitle(InternalDomain, "titel", "Internal Oscilloscope");
kqx::ResText InternalActive(InternalDomain, "active", "Internal oscilloscope active");
kqx::ResText InternalActiveHelp(InternalDomain, "help.active", "Switch to internal oscilloscope");
}

namespace OscilloscopeText
{
kqx::ResText RollMode("Oscilloscope", "rollmode", "Roll mode");
kqx::ResText RollModeHelp("Oscilloscope", "help.roll mode", "Roll continuously, don't stop sampling");
kqx::ResText StopOnError("Oscilloscope", "stopOnError", "Stop on error");
kqx::ResText StopOnErrorHelp("Oscilloscope", "help.stopOnError", "Stop sampling on error");
kqx::ResText StopOnVirtualOutput("Oscilloscope", "stopOnVirtualOutput", "Stop on v.output");
kqx::ResText StopOnVirtualOutputHelp("Oscilloscope", "help.stopOnVirtualOutput",
                                     "Stop sampling on virtual output true");
kqx::ResText AutoScale("Oscilloscope", "autoScale", "Auto scaling");
kqx::ResText AutoScaleHelp("Oscilloscope", "help.auto scale",
                           "Automatically adjust scaling\nto show all channels completely");
kqx::ResTextButton Start("Oscilloscope", "&Start");
kqx::ResTextButton Stop("Oscilloscope", "&Stop");
kqx::ResTextButton Reset("Oscilloscope", "&Reset");
kqx::ResText StartHelp("Oscilloscope", "help.button start", "Start sampling channels with current settings");
kqx::ResText StopHelp("Oscilloscope", "help.button stop", "Stop sampling\nKeep acquired samples in memory");
kqx::ResText ResetHelp("Oscilloscope", "help.button new", "Clear acquisition memory and allow for new start");
kqx::ResText SamplesEstimatedHelp("Oscilloscope", "help.samples",
                                  "Number of samples calculated from\nsampling duration and sampling interval");
kqx::ResText SamplesHeldHelp("Oscilloscope", "help.samples new", "Number of samples actually sampled");
kqx::ResText FrameName("OscilloscopeFrame", "Name", "Oscilloscope");
}
