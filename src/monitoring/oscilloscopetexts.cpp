#include "monitoring/oscilloscopetexts.h"

namespace OscilloscopeText
{
namespace
{
const char* const Domain = "Oscilloscope";
const char* const FrameDomain = "OscilloscopeFrame";
const char* const InternalDomain = "InternalOscilloscope";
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
kqx::ResText ScopeDataTitle(FrameDomain, "title.scopeData", "Select scope data file");

kqx::ResText Div(Domain, "div", "div");
kqx::ResText Channel(Domain, "channel", "Channel $1");
kqx::ResText Acquisition(Domain, "acquisition", "Acquisition");
kqx::ResText Duration(Domain, "duration", "Duration");
kqx::ResText SampleInterval(Domain, "sampleInterval", "Sample interval");
kqx::ResText Samples(Domain, "samples", "$1 Samples");
kqx::ResText ChannelOff(Domain, "channelOff", "Off");
kqx::ResText SelectSignalHelp(Domain, "help.select signal", "Select signal for channel");
kqx::ResText ScaleHelp(Domain, "help.scale", "Set scale per grid for channel");
kqx::ResText PositionHelp(Domain, "help.position", "Set vertical position for channel");
kqx::ResText TimeScaleHelp(Domain, "help.time scale", "Set scale per grid for time axis");
kqx::ResText TimePositionHelp(Domain, "help.time position", "Set horizontal position for start time");
kqx::ResTextMenu ShowChannelTip(Domain, "tooltip.show channel", "Show channel");
kqx::ResText InternalTitle(InternalDomain, "titel", "Internal Oscilloscope");
kqx::ResText InternalActive(InternalDomain, "active", "Internal oscilloscope active");
kqx::ResText InternalActiveHelp(InternalDomain, "help.active", "Switch to internal oscilloscope");
kqx::ResText InternalConfigTitle(InternalDomain, "config.titel", "Internal Oscilloscope Configuration");
kqx::ResText Prescaler(InternalDomain, "prescaler", "Prescaler");
kqx::ResText Trigger(InternalDomain, "trigger", "Trigger");
kqx::ResText Threshold(InternalDomain, "threshold", "Threshold");
kqx::ResText InternalControlsTitle(InternalDomain, "controls.titel", "Internal Oscilloscope Control");
kqx::ResText Configure(InternalDomain, "configure", "Configure");
kqx::ResText Pause(InternalDomain, "pause", "Pause");
kqx::ResText Play(InternalDomain, "play", "Play");
kqx::ResText GetData(InternalDomain, "getData", "Get Data");
kqx::ResText StopGetData(InternalDomain, "getDataStop", "Stop Get Data");
kqx::ResText RingStartInvalid(InternalDomain, "message.ring start",
                              "The drive reports its oldest point at index $1, beyond its 2000 points.\n"
                              "The data read cannot be shown.");

kqx::ResText RollMode(Domain, "rollmode", "Roll mode");
kqx::ResText RollModeHelp(Domain, "help.roll mode", "Roll continuously, don't stop sampling");
kqx::ResText StopOnError(Domain, "stopOnError", "Stop on error");
kqx::ResText StopOnErrorHelp(Domain, "help.stopOnError", "Stop sampling on error");
kqx::ResText StopOnVirtualOutput(Domain, "stopOnVirtualOutput", "Stop on v.output");
kqx::ResText StopOnVirtualOutputHelp(Domain, "help.stopOnVirtualOutput",
                                     "Stop sampling on virtual output true");
kqx::ResText AutoScale(Domain, "autoScale", "Auto scaling");
kqx::ResText AutoScaleHelp(Domain, "help.auto scale",
                           "Automatically adjust scaling\nto show all channels completely");
kqx::ResTextButton Start(Domain, "&Start");
kqx::ResTextButton Stop(Domain, "&Stop");
kqx::ResTextButton Reset(Domain, "&Reset");
kqx::ResText StartHelp(Domain, "help.button start", "Start sampling channels with current settings");
kqx::ResText StopHelp(Domain, "help.button stop", "Stop sampling\nKeep acquired samples in memory");
kqx::ResText ResetHelp(Domain, "help.button new", "Clear acquisition memory and allow for new start");
kqx::ResText SamplesEstimatedHelp(Domain, "help.samples",
                                  "Number of samples calculated from\nsampling duration and sampling interval");
kqx::ResText SamplesHeldHelp(Domain, "help.samples new", "Number of samples actually sampled");
kqx::ResText FrameName(FrameDomain, "Name", "Oscilloscope");
}
