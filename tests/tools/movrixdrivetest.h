// A test of the first-family emulator drive of "movrix.drive" on a manual
// clock, online and logged in, with the requests the program sends it.
#pragma once
#include "movrixdrive.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

class MovrixDriveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DriveDescription description;
        std::string error;
        const wxString file = kqtest::SourceDir() + "/tools/drive-emulator/" + DriveFile();
        ASSERT_TRUE(LoadDriveDescription(file.utf8_string(), description, error)) << error;
        drive = std::make_unique<MovrixDrive>(description, std::chrono::milliseconds(0), true);
        ASSERT_EQ(Request(kqp::SpfOperation::Online, {}), kqp::SpfOk);
        ASSERT_EQ(Request(kqp::SpfOperation::Login, {'V', 'E', 'V', 'O', 'D', 'E'}), kqp::SpfOk);
    }

    // The drive file beside the emulator's sources.
    virtual const char* DriveFile() const { return "movrix.drive"; }

    // The answer's status; its payload goes to answerPayload.
    uint8_t Request(kqp::SpfOperation operation, const DriveBytes& payload, DriveBytes* answerPayload = nullptr)
    {
        kqp::SpfFrame request;
        request.operation = static_cast<uint8_t>(operation);
        request.payload = payload;
        kqp::SpfFrame answer;
        EXPECT_TRUE(drive->Answer(request, answer));
        if (answerPayload)
            *answerPayload = answer.payload;
        return answer.status;
    }

    static float FloatAt(const DriveBytes& bytes, size_t offset)
    {
        const uint32_t bits = kqp::GetUInt32(&bytes[offset]);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }

    std::unique_ptr<MovrixDrive> drive;
};
