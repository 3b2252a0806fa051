// Every field in which the user types a parameter's value, against the drive
// emulator of either family: the text typed, with or without a unit, and the
// value the drive then holds. A unit of the field's quantity is converted into
// the field's unit; a unit that does not convert, or a value that lands beyond
// the limits, is refused with the message the unit fields give, and the drive
// keeps what it held. The fields: the parameter grid's value cell, the
// parameter dialog's value fields, and a control item's timer field.
#include <gtest/gtest.h>

#include "accessparameterstestsupport.h"
#include "common.wx/parameters/parameterkeys.h"
#include "common.wx/widgets/doublewithunitctrl.h"
#include "common.wx/widgets/texteditwithunitpopupwindow.h"
#include "common.wx/widgets/textwithunitctrl.h"
#include "control/controlitemfactory.h"
#include "control/controlitemtimer.h"
#include "control/controlitemwithedit.h"
#include "core/documenttestsupport.h"
#include "movrix/movrixcomthread.h"
#include "movrix/movrixdocumenttestsupport.h"
#include "nubraxo/nubraxocomthread.h"
#include "nubraxo/nubraxodocumenttestsupport.h"
#include "parameters/parameterdialog.h"
#include "parameters/parametergrid.h"
#include "parameters/readparameterlistdialog.h"
#include "parameters/readparametersdialog.h"
#include "support/driveemulator.h"
#include "support/guiwait.h"
#include "support/nubraxoline.h"
#include "support/serialsupport.h"
#include "support/testsupport.h"
#include "support/userinput.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

using namespace kqx::ParamKey;

namespace
{
enum class Family
{
    First,
    Second
};

enum class Field
{
    // The value cell of the parameter's row in the parameter grid.
    Grid,
    // The parameter's value field in the dialog of its group.
    Dialog,
    // The time field of a timer item for the parameter.
    Timer
};

const char* FieldName(Field field)
{
    switch (field)
    {
    case Field::Grid: return "grid";
    case Field::Dialog: return "dialog";
    case Field::Timer: return "timer";
    }
    return "?";
}

// First family: 3.001 Accel. time 1 (parameter 10, 0.1 to 3600 s), 5.004 AI1
// filter (parameter 28, 0 to 1000 ms), 1.001 Max. frequency (parameter 1, 5 to
// 400 Hz), 3.003 Accel. time 2 (parameter 12, 0.1 to 3600 s).
const uint32_t AccelerationTime1 = 0x2000A;
const uint32_t AnalogFilter = 0x2001C;
const uint32_t MaxFrequency = 0x20001;
const uint32_t AccelerationTime2 = 0x2000C;
// Second family, standard series: P-04 Acceleration time and P-05
// Deceleration time (1.0 to 360.0 s).
const uint32_t NubraxoAcceleration = 0x20004;
const uint32_t NubraxoDeceleration = 0x20005;

const char UnknownUnitInSeconds[] = "Unknown unit!\nType the value in s, or in a unit that converts to it.";

// A text typed into a field and what the drive holds afterwards: the value
// taken, or (with a message) the value it held before, the entry refused.
struct TypedCase
{
    Family family;
    Field field;
    uint32_t id;
    const char* typed;
    double held;
    // Empty when the value is taken; else the editor's message.
    const char* message;
};

// Rows of one field and parameter follow each other; each taken value
// differs from the one before, so that its write is seen at the drive.
const TypedCase Cases[] = {
    {Family::First, Field::Grid, AccelerationTime1, "500 ms", 0.5, ""},
    {Family::First, Field::Grid, AccelerationTime1, "12 min", 720, ""},
    {Family::First, Field::Grid, AccelerationTime1, "0,01 h", 36, ""},
    {Family::First, Field::Grid, AccelerationTime1, "8.5 s", 8.5, ""},
    {Family::First, Field::Grid, AccelerationTime1, "3 V", 8.5, UnknownUnitInSeconds},
    {Family::First, Field::Grid, AccelerationTime1, "2 h", 8.5, "Value too large!\nThe largest value is 3600."},
    {Family::First, Field::Grid, AnalogFilter, "0.5 s", 500, ""},
    {Family::First, Field::Grid, MaxFrequency, "0.06 kHz", 60, ""},
    {Family::First, Field::Grid, MaxFrequency, "1 kHz", 60, "Value too large!\nThe largest value is 400."},
    {Family::First, Field::Dialog, AccelerationTime1, "300 ms", 0.3, ""},
    {Family::First, Field::Dialog, AccelerationTime1, "2 min", 120, ""},
    {Family::First, Field::Dialog, AccelerationTime1, "3 V", 120, UnknownUnitInSeconds},
    {Family::First, Field::Timer, AccelerationTime2, "1 min", 60, ""},
    {Family::First, Field::Timer, AccelerationTime2, "3 V", 60, UnknownUnitInSeconds},
    {Family::Second, Field::Grid, NubraxoAcceleration, "2 min", 120, ""},
    {Family::Second, Field::Grid, NubraxoAcceleration, "1500 ms", 1.5, ""},
    {Family::Second, Field::Grid, NubraxoAcceleration, "3 V", 1.5, UnknownUnitInSeconds},
    {Family::Second, Field::Grid, NubraxoAcceleration, "1 h", 1.5, "Value too large!\nThe largest value is 360."},
    {Family::Second, Field::Dialog, NubraxoDeceleration, "3 min", 180, ""},
    {Family::Second, Field::Dialog, NubraxoDeceleration, "2500 ms", 2.5, ""},
    {Family::Second, Field::Dialog, NubraxoDeceleration, "4 parsecs", 2.5, UnknownUnitInSeconds},
};

// The popup editor of a value while it is open.
kqx::TextEditWithUnitPopupWindow* OpenEditor()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* popup = wxDynamicCast(window, kqx::TextEditWithUnitPopupWindow);
            popup && popup->IsShown() && !popup->IsBeingDeleted())
            return popup;
    return nullptr;
}

class TypedUnits : public testing::TestWithParam<Family>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Family::First)
        {
            RegisterMovrixFamily();
            emulator = std::make_unique<kqtest::DriveEmulator>();
            ASSERT_TRUE(emulator->IsRunning());
            ASSERT_TRUE(ports.Link("COM5", emulator->Device()));
            movrix = std::make_unique<mxtest::TestMovrixDocument>([] { return new MovrixComThread; });
            document = movrix.get();
            ASSERT_TRUE(movrix->OpenDevicePort("serial.spf:COM5"));
            ASSERT_TRUE(aptest::HandleRepliesUntil(*movrix, [&] { return document->GetState() != 5; }));
            ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, document));
            ASSERT_TRUE(aptest::HandleRepliesUntil(*movrix, [&] { return document->GetState() == 10; }));
        }
        else
        {
            RegisterNubraxoFamily();
            line = std::make_unique<kqtest::NubraxoLine>(ports, 14);
            ASSERT_TRUE(line->Emulator().IsRunning());
            nubraxo = std::make_unique<nxtest::TestNubraxoDocument>();
            document = nubraxo.get();
            ASSERT_TRUE(nubraxo->OpenDevicePort(line->PortText(kqtest::NubraxoLine::StandardDrive)));
            ASSERT_TRUE(aptest::HandleRepliesUntil(*nubraxo, [&] { return document->GetState() != 5; }));
            ASSERT_EQ(5100, ReadParameterListDialog::Run(nullptr, document));
            nubraxo->HandleQueued();
            ASSERT_EQ(5100, ReadParametersDialog::Run(nullptr, document));
            ASSERT_TRUE(aptest::HandleRepliesUntil(*nubraxo, [&] { return document->GetState() == 10; }));
        }
        ASSERT_TRUE(document->IsAutoWrite());
        frame = new wxFrame(nullptr, wxID_ANY, "Typed units", wxPoint(20, 20), wxSize(700, 500));
        panel = new wxPanel(frame, wxID_ANY);
        grid = new ParameterGrid(frame, "grid");
        grid->SetupParValue(document, -1);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 1, wxEXPAND);
        sizer->Add(panel, 0, wxEXPAND);
        panel->SetMinSize(wxSize(-1, 120));
        frame->SetSizer(sizer);
        ASSERT_TRUE(kqtest::ActivateAndWait(frame));
    }
    void TearDown() override
    {
        if (OpenEditor())
            OpenEditor()->Cancel();
        if (dialog)
            dialog->Destroy();
        if (frame)
            frame->Destroy();
        kqtest::FlushEvents();
        HandleQueued();
    }
    void HandleQueued()
    {
        if (movrix)
            movrix->HandleQueued();
        if (nubraxo)
            nubraxo->HandleQueued();
    }

    // Handles the document's replies and the toolkit's events until the condition holds.
    template <typename Condition>
    bool Until(Condition condition, int timeoutMs = 20000)
    {
        return kqtest::RunEventsUntil(
            [&] {
                HandleQueued();
                return condition();
            },
            timeoutMs);
    }

    // The drive's own value of the parameter (data set 1); NaN without one.
    double DriveValue(uint32_t id)
    {
        const std::string reply =
            GetParam() == Family::First
                ? emulator->Control("parameter " + std::to_string(id & 0xFFFF))
                : line->ParameterValue(kqtest::NubraxoLine::StandardDrive, static_cast<int>(id & 0xFFFF), 0, 0);
        std::istringstream words(reply);
        std::string ok;
        double value = NAN;
        words >> ok >> value;
        return ok == "ok" ? value : NAN;
    }
    // The first family's drive holds single-precision numbers.
    bool DriveHolds(uint32_t id, double value)
    {
        const double drive = DriveValue(id);
        return GetParam() == Family::First ? static_cast<float>(drive) == static_cast<float>(value)
                                           : std::fabs(drive - value) < 1e-9;
    }

    // The field for the parameter, its window made for it at its first row.
    wxWindow* FieldFor(Field field, uint32_t id)
    {
        switch (field)
        {
        case Field::Grid: return grid->GetGridWindow();
        case Field::Dialog: return DialogField(id);
        case Field::Timer: return TimerField(id);
        }
        return nullptr;
    }
    wxWindow* DialogField(uint32_t id)
    {
        if (dialog && dialogId == id)
            return dialogField;
        if (dialog)
            dialog->Destroy();
        dialog = nullptr;
        kqtest::FlushEvents();
        std::vector<int32_t> groups;
        document->CollectParameterGroups(groups, false);
        for (int32_t group : groups)
        {
            kqx::ValueIdList ids;
            document->CollectParameterIds(ids, group, false, 0);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                continue;
            dialog = new ParameterDialog(document, group, frame);
            break;
        }
        EXPECT_NE(nullptr, dialog) << "a group holds " << std::hex << id;
        if (!dialog)
            return nullptr;
        dialogId = id;
        dialogField = nullptr;
        for (ControlItem* item : dialog->GetItems())
            if (auto* edit = dynamic_cast<ControlItemWithEdit*>(item); edit && item->GetParamObjId() == id)
                dialogField = edit->GetValueCtrl();
        EXPECT_NE(nullptr, dialogField) << "the dialog has a value field for " << std::hex << id;
        dialog->Move(frame->GetScreenRect().GetRight() + 20, 20);
        EXPECT_TRUE(kqtest::ActivateAndWait(dialog));
        return dialogField;
    }
    wxWindow* TimerField(uint32_t id)
    {
        if (timer && timer->GetParamObjId() == id)
            return timer->GetTimeField();
        kq::PropertyMap attributes;
        attributes.SetULong("paramobjid", id);
        attributes.SetULong("valueid", id);
        attributes.SetString("layout", "left");
        timer = dynamic_cast<ControlItemTimer*>(CreateControlItem("Timer", attributes, document, panel));
        EXPECT_NE(nullptr, timer);
        if (!timer)
            return nullptr;
        panel->Layout();
        return timer->GetTimeField();
    }

    // Types the text as a user does: the field gets the keyboard (a click on
    // the grid's cell), the first key opens the editor, the rest and Enter
    // follow once it stands.
    void Type(Field field, uint32_t id, const wxString& text)
    {
        wxWindow* window = FieldFor(field, id);
        ASSERT_NE(nullptr, window);
        wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
        ASSERT_TRUE(kqtest::ActivateAndWait(top));
        if (field == Field::Grid)
        {
            const int row = grid->FindRow(id);
            const int column = grid->FindColumn(Value);
            ASSERT_GE(row, 0);
            ASSERT_GE(column, 0);
            grid->MakeCellVisible(row, column);
            grid->SetGridCursor(row, column);
            grid->SetFocus();
        }
        else
            window->SetFocus();
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return window->HasFocus(); })) << "the field has the keyboard";
        kqtest::TypeText(text.Left(1));
        kqx::TextEditWithUnitPopupWindow* editor = nullptr;
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return (editor = OpenEditor()) != nullptr; })) << "the editor opens";
        // The rest goes to the editor once its field has the keyboard.
        ASSERT_TRUE(kqtest::RunEventsUntil([&] { return editor->GetTextCtrl()->HasFocus(); }));
        kqtest::TypeText(text.Mid(1));
        EXPECT_EQ(text.utf8_string(), editor->GetTextCtrl()->GetValue().utf8_string())
            << "every character typed is in the editor";
        kqtest::PressKey(WXK_RETURN);
    }

    aptest::ScopedFastTiming timing;
    fake::ScopedAccessLevel access{5};
    kqtest::ScopedPortsFolder ports;
    std::unique_ptr<kqtest::DriveEmulator> emulator;
    std::unique_ptr<kqtest::NubraxoLine> line;
    std::unique_ptr<mxtest::TestMovrixDocument> movrix;
    std::unique_ptr<nxtest::TestNubraxoDocument> nubraxo;
    InverterDocument* document = nullptr;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    ParameterGrid* grid = nullptr;
    ParameterDialog* dialog = nullptr;
    uint32_t dialogId = 0;
    wxWindow* dialogField = nullptr;
    ControlItemTimer* timer = nullptr;
};
}

TEST_P(TypedUnits, WhatIsTypedWithAUnitIsWhatTheDriveHoldsOrTheEntryIsRefusedWithItsReason)
{
    kqtest::ExpectMessageBoxes boxes;
    for (const TypedCase& c : Cases)
    {
        if (c.family != GetParam())
            continue;
        SCOPED_TRACE(testing::Message() << FieldName(c.field) << " " << std::hex << c.id << std::dec << ": \""
                                        << c.typed << "\"");
        ASSERT_NO_FATAL_FAILURE(Type(c.field, c.id, wxString::FromUTF8(c.typed)));
        if (*c.message)
        {
            kqx::TextEditWithUnitPopupWindow* editor = nullptr;
            EXPECT_TRUE(kqtest::RunEventsUntil([&] {
                editor = OpenEditor();
                return editor && editor->IsMessageShown();
            })) << "the editor stays open and says why";
            EXPECT_EQ(c.message, editor ? editor->GetMessage().utf8_string() : std::string("(closed)"));
            if (editor)
            {
                kqtest::WaitUntilPlaced(editor);
                wxWindow* owner = wxGetTopLevelParent(FieldFor(c.field, c.id));
                kqtest::SaveScreenshot(owner->GetScreenRect().Union(editor->GetScreenRect()),
                                       wxString("typedunits_refused_") + FieldName(c.field) +
                                           (GetParam() == Family::First ? "_first_family" : "_second_family"));
            }
            kqtest::PressKey(WXK_ESCAPE);
        }
        EXPECT_TRUE(kqtest::RunEventsUntil([] { return OpenEditor() == nullptr; })) << "the editor closes";
        EXPECT_TRUE(Until([&] {
            return DriveHolds(c.id, c.held) && !document->IsParameterPropertyModified(c.id, Value);
        })) << "the drive holds " << DriveValue(c.id) << ", the document "
            << document->GetParameterDouble(c.id, Value, NAN);
    }
    for (const kqx::MessageBoxRequest& box : boxes.Boxes())
        ADD_FAILURE() << "unexpected box: " << box.message;
}

INSTANTIATE_TEST_SUITE_P(BothFamilies, TypedUnits, testing::Values(Family::First, Family::Second),
                         [](const testing::TestParamInfo<Family>& info) {
                             return info.param == Family::First ? std::string("first_family")
                                                                : std::string("second_family");
                         });
