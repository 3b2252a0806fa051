// The oscilloscope menu: which items it offers and when its file commands are
// enabled, and the data file it writes, read back through iconv as another
// program reads it.
#include <gtest/gtest.h>

#include "common.wx/scope/scopedata.h"
#include "common.wx/scope/scoperawdata.h"
#include "core/deviceport.h"
#include "monitoring/oscilloscopemenu.h"
#include "movrix/movrixoscilloscopedocument.h"
#include "common.wx/text/texthelpers.h"
#include "support/filesizelimit.h"
#include "support/scopedlocale.h"
#include "support/testsupport.h"

#include <wx/file.h>
#include <wx/menu.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// The file as UTF-8, converted by iconv from the byte-order-marked UTF-16.
std::string ThroughIconv(const wxString& path)
{
    const std::string command = "iconv -f UTF-16 -t UTF-8 '" + path.ToStdString() + "'";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}
}

// Saving the trace is offered for a document bound to a device only; saving
// and exporting are enabled once the recording stopped with samples (state
// 4); without a document the items stay as they are.
TEST(OscilloscopeMenu, ItemsAndTheirEnabling)
{
    struct Case
    {
        const char* what;
        bool document;
        bool bound;
        kqx::ScopeData::ScopeState state;
        bool save;     // 6018 offered
        int enabled;   // -1 left as it was
    };
    const std::vector<Case> cases = {
        { "bound, ready", true, true, kqx::ScopeData::StateReady, true, 0 },
        { "bound, start sent", true, true, kqx::ScopeData::StateStartSent, true, 0 },
        { "bound, sampling", true, true, kqx::ScopeData::StateSampling, true, 0 },
        { "bound, stopped", true, true, kqx::ScopeData::StateStopped, true, 1 },
        { "file, ready", true, false, kqx::ScopeData::StateReady, false, 0 },
        { "file, stopped", true, false, kqx::ScopeData::StateStopped, false, 1 },
        { "no document", false, false, kqx::ScopeData::StateReady, false, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MovrixOscilloscopeDocument document;
        if (c.bound)
            document.SetDevicePort(DevicePort(DevicePort::SerialSpf, "COM4", wxString(), wxString()));
        document.CreateScopeData(16, 4)->SetState(c.state);
        InverterDocument* given = c.document ? &document : nullptr;
        std::unique_ptr<wxMenu> menu(OscilloscopeMenu::CreateMenu(given));
        EXPECT_EQ(c.save, menu->FindItem(OscilloscopeMenu::SaveScopeDataId) != nullptr);
        for (int id : { OscilloscopeMenu::ExportImageId, OscilloscopeMenu::ExportDataId,
                        OscilloscopeMenu::AddCommentId })
            EXPECT_NE(nullptr, menu->FindItem(id)) << id;
        bool enable = false;
        const bool decided = OscilloscopeMenu::HasStoppedTrace(given, enable);
        EXPECT_EQ(c.enabled, decided ? int(enable) : -1);
    }
}

// The data file in both forms and two locales: UTF-16 with a byte-order
// mark, the start time (year first, the same in every locale) and comment,
// the heads (a unit in brackets), then the samples with a point and a line
// feed alone.
TEST(OscilloscopeMenu, DataFileReadBackThroughIconv)
{
    kqtest::TempDir dir;
    kq::ScopeRawData store(16, 4, true);
    kqx::ScopeData scope(store);
    scope.SetUnassignedValue(0);
    scope.SetChannelAssignment(0, 0x20001);
    scope.SetChannelAssignment(2, 0x20003);
    scope.SetChannelInfo(0, kqx::ScopeChannelInfo("Speed", "rpm", 0, *wxBLUE));
    scope.SetChannelInfo(2, kqx::ScopeChannelInfo("Run", "", 0, *wxRED));
    scope.SetComment("ramp test");
    const double first[] = { 1500.5, 1.0 };
    const double second[] = { -20.25, std::nan("") };
    // A morning in December 2025 as a file time.
    const int64_t start = 134102520000000000LL;
    store.AddSamplesTagged(first, 2, start);
    store.AddSamplesTagged(second, 2, start + 200000);
    scope.Update();
    struct Case
    {
        const char* locale;
        const char* separator;
    };
    for (const Case& c : std::vector<Case>{ { "C", "\t" }, { "C", "," }, { kqtest::DecimalCommaLocale, "\t" },
                                            { kqtest::DecimalCommaLocale, "," } })
    {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.separator + "'");
        const kqtest::ScopedThreadLocale locale(c.locale);
        ASSERT_TRUE(locale.IsOk());
        const wxString path = dir.File("trace.csv");
        wxString error;
        ASSERT_TRUE(OscilloscopeMenu::WriteDataFile(scope, path, c.separator, error)) << error;
        wxFile file(path);
        unsigned char bom[2] = {};
        ASSERT_EQ(2, file.Read(bom, 2));
        EXPECT_EQ(0xFF, bom[0]);
        EXPECT_EQ(0xFE, bom[1]);
        const std::string s = c.separator;
        // The start in one form whatever the locale, as ISO 8601 writes a
        // date and a time: the numbers below are written with a point too.
        const wxDateTime t = scope.GetStartTime();
        ASSERT_TRUE(t.IsValid());
        const std::string startText = wxString::Format("%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(),
                                                       int(t.GetMonth()) + 1, int(t.GetDay()), int(t.GetHour()),
                                                       int(t.GetMinute()), int(t.GetSecond()))
                                          .ToStdString();
        const std::string expected = startText + s + "ramp test\r\n"
            + "Timestamp" + s + "Speed [rpm]" + s + "Run\r\n"
            + "0.000000" + s + "1500.500000" + s + "1.000000\n"
            + "0.020000" + s + "-20.250000" + s + "0.000000\n";
        EXPECT_EQ(expected, ThroughIconv(path));
    }
}

// A file that cannot be created says so with its path.
TEST(OscilloscopeMenu, DataFileThatCannotBeCreatedNamesThePath)
{
    kq::ScopeRawData store(16, 4, true);
    kqx::ScopeData scope(store);
    const wxString path = "/nonexistent folder/trace.csv";
    wxString error;
    EXPECT_FALSE(OscilloscopeMenu::WriteDataFile(scope, path, ",", error));
    EXPECT_TRUE(error.Contains(path)) << error;
}

// A disk that fills up during the export: the message names the path and the
// system's reason, as the save of a parameter file does, and no file is left.
TEST(OscilloscopeMenu, ADataFileCutShortByAFullDiskNamesTheSystemsReason)
{
    kq::ScopeRawData store(16, 4, true);
    kqx::ScopeData scope(store);
    scope.SetChannelInfo(0, kqx::ScopeChannelInfo("Speed", "rpm", 0, *wxBLUE));
    scope.SetComment("a comment long enough to pass the limit of the file size");
    const double sample[] = {1500.5};
    store.AddSamplesTagged(sample, 1, 134102520000000000LL);
    scope.Update();
    kqtest::TempDir dir;
    const wxString path = dir.File("trace.csv");
    wxString error;
    {
        kqtest::FileSizeLimit limit(64);
        EXPECT_FALSE(OscilloscopeMenu::WriteDataFile(scope, path, ",", error));
    }
    EXPECT_TRUE(error.Contains(path)) << error;
    EXPECT_TRUE(error.Contains("System error #0000001BH - '" + kq::SystemErrorText(EFBIG) + "'")) << error;
    EXPECT_FALSE(wxFileExists(path));
}
