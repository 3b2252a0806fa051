// A small fake device family for the document core's tests: a drive that
// answers from a table, its link, its communication thread and its commands.
// Replies are plain command events of the family's own types.
#pragma once
#include "common.wx/scope/scoperawdata.h"
#include "core/connection.h"
#include "core/invertercommandprocessor.h"
#include "core/invertercomthread.h"
#include "core/inverterscopeeventnotifier.h"
#include "support/threadsupport.h"

#include <wx/event.h>

#include <atomic>
#include <map>
#include <mutex>

namespace fake
{
// int = the connect's result code, or 0 (open) / 3 (lost) for a link change.
inline const wxEventTypeTag<wxCommandEvent> ConnectInfoEvent(wxNewEventType());
// int = value id, extra long = result code, string = the value as text.
inline const wxEventTypeTag<wxCommandEvent> ValueEvent(wxNewEventType());
// The answer of any other command: id = the command's kind, int = its result.
inline const wxEventTypeTag<wxCommandEvent> DoneEvent(wxNewEventType());

// Link result codes of the fake drive, those of the first family's library.
const int NotOnline = 3;
const int NoAnswer = 7;
const int UnknownValue = 30;

// The drive: a table of values, the result of the next log-ins, and whether it
// answers at all. Set by the test thread, read by the communication thread.
class Drive
{
public:
    void SetValue(uint32_t id, double value)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_values[id] = value;
    }
    // The result of every log-in from now on (0: accepted).
    void SetLoginResult(int code) { m_loginResult = code; }
    // A silent drive fails every exchange with "not online".
    void SetSilent(bool silent) { m_silent = silent; }
    // Log-ins wait until the latch opens (a drive that hangs); null: no wait.
    void HoldLogins(kqtest::Latch* release) { m_holdLogins = release; }
    int Login() const
    {
        if (kqtest::Latch* release = m_holdLogins.load())
            release->Wait();
        return m_silent ? NotOnline : m_loginResult.load();
    }
    int Read(uint32_t id, double& value) const
    {
        if (m_silent)
            return NotOnline;
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_values.find(id);
        if (found == m_values.end())
            return UnknownValue;
        value = found->second;
        return 0;
    }

private:
    mutable std::mutex m_lock;
    // The end of a parameter list answers like a value.
    std::map<uint32_t, double> m_values{{0x10001, 0.0}};
    std::atomic<int> m_loginResult{0};
    std::atomic<bool> m_silent{false};
    std::atomic<kqtest::Latch*> m_holdLogins{nullptr};
};

class FakeConnection : public Connection
{
public:
    explicit FakeConnection(Drive& drive) : m_drive(drive) {}
    ~FakeConnection() override { FakeConnection::Close(); }

    int Open() override
    {
        SetOpen(true);
        return 0;
    }
    int Connect() override
    {
        Open();
        const int result = m_drive.Login();
        if (result != 0)
            Close();
        return result;
    }
    int Close() override
    {
        SetOpen(false);
        return 0;
    }
    int GetProgress() override { return 0; }

    // One exchange: a closed link opens itself first; "not online" drops it.
    int Read(uint32_t id, double& value)
    {
        int result = ConnectIfClosed();
        if (result == 0)
            result = m_drive.Read(id, value);
        if (result == NotOnline && IsOpen())
        {
            Close();
            SetLinkChanged();
        }
        return result;
    }

private:
    Drive& m_drive;
};

class FakeComThread;

// Every command of the family: runs only on the family's thread.
class FakeCommand : public InverterCommandProcessor
{
public:
    using InverterCommandProcessor::InverterCommandProcessor;
    void Run(kqx::DeviceComThread* thread) override;

protected:
    virtual void Execute(FakeComThread& thread) = 0;
    void Reply(FakeComThread& thread, int kind, int result);
};

class ConnectCommand : public FakeCommand
{
public:
    explicit ConnectCommand(const wxString& portText) : m_portText(portText) {}

protected:
    void Execute(FakeComThread& thread) override;

private:
    wxString m_portText;
};

class DisconnectCommand : public FakeCommand
{
public:
    static const int Kind = 2;

protected:
    void Execute(FakeComThread& thread) override;
};

class ReadValueCommand : public FakeCommand
{
public:
    explicit ReadValueCommand(uint32_t id) : m_id(id) {}

protected:
    void Execute(FakeComThread& thread) override;

private:
    uint32_t m_id;
};

// Holds its thread until released; tells when it runs and when it is deleted.
class BlockingCommand : public FakeCommand
{
public:
    static const int Kind = 3;
    BlockingCommand(wxEvtHandler* handler, kqtest::EventLog& log, kqtest::Latch& release)
        : FakeCommand(handler), m_log(log), m_release(release)
    {
    }
    ~BlockingCommand() override { m_log.Add("command deleted"); }

protected:
    void Execute(FakeComThread& thread) override
    {
        m_log.Add("command runs");
        m_release.Wait();
        Reply(thread, Kind, 0);
    }

private:
    kqtest::EventLog& m_log;
    kqtest::Latch& m_release;
};

class ScopeCommand : public FakeCommand
{
public:
    static const int Kind = 4;
    explicit ScopeCommand(bool start) : m_start(start) {}

protected:
    void Execute(FakeComThread& thread) override;

private:
    bool m_start;
};

class FakeComThread : public InverterComThread
{
public:
    explicit FakeComThread(Drive& drive, kqtest::EventLog* log = nullptr) : m_connection(drive), m_log(log) {}
    ~FakeComThread() override
    {
        StopAndWait();
        if (m_log)
            m_log->Add("thread deleted");
    }

    Connection& GetConnection() override { return m_connection; }
    const Connection& GetConnection() const override { return m_connection; }
    FakeConnection& GetFakeConnection() { return m_connection; }
    wxString GetIdentityText() override { return "fake drive"; }
    int StartScope(int lengthMs, int periodMs, bool endless, bool stateTrigger, bool channelTrigger) override
    {
        const std::shared_ptr<kq::ScopeRawData> store = GetScopeStore();
        if (!store)
            return NoScopeStore;
        store->Clear();
        BeginPolling(lengthMs, periodMs, endless);
        if (const auto notifier = GetScopeNotifier())
            notifier->OnScopeStarted(0);
        return 0;
    }
    int StopScope() override
    {
        EndPolling();
        if (const auto notifier = GetScopeNotifier())
            notifier->OnScopeStopped(0);
        return 0;
    }
    bool IsPolling() const { return m_polling; }
    // A command is running.
    bool IsBusy() const { return m_busy; }

    using InverterComThread::GetReadGroup;

protected:
    bool RunCommand(kqx::ThreadCommandProcessor* command) override
    {
        m_busy = true;
        const bool ran = InverterComThread::RunCommand(command);
        m_busy = false;
        return ran;
    }
    bool Work() override
    {
        while (!IsStopRequested())
        {
            if (!ProcessNext())
                WaitForSignal(50);
        }
        m_connection.Close();
        return true;
    }
    std::unique_ptr<InverterCommandProcessor> MakeConnectCommand(const wxString& portText) override
    {
        return std::make_unique<ConnectCommand>(portText);
    }
    std::unique_ptr<InverterCommandProcessor> MakeDisconnectCommand() override
    {
        return std::make_unique<DisconnectCommand>();
    }
    std::unique_ptr<InverterCommandProcessor> MakeReadValueCommand(uint32_t id) override
    {
        return std::make_unique<ReadValueCommand>(id);
    }
    // The drive's identification (kind 5) is read as one block.
    uint32_t GetReadGroup(uint32_t id) const override { return id >> 16 == 5 ? 0x50000 : id; }
    void PostConnectionState(bool open) override
    {
        wxCommandEvent event(ConnectInfoEvent);
        event.SetInt(open ? 0 : NotOnline);
        PostToReplyHandler(event);
    }

private:
    FakeConnection m_connection;
    kqtest::EventLog* m_log;
    std::atomic<bool> m_busy{false};
};

inline void FakeCommand::Run(kqx::DeviceComThread* thread)
{
    auto* fakeThread = dynamic_cast<FakeComThread*>(thread);
    if (fakeThread)
        Execute(*fakeThread);
    else
        SetResult(1);
}

inline void FakeCommand::Reply(FakeComThread& thread, int kind, int result)
{
    SetResult(result);
    wxCommandEvent event(DoneEvent, kind);
    event.SetInt(result);
    PostReply(&thread, event);
}

inline void ConnectCommand::Execute(FakeComThread& thread)
{
    SetResult(thread.Connect(m_portText));
    wxCommandEvent event(ConnectInfoEvent);
    event.SetInt(GetResult());
    PostReply(&thread, event);
}

inline void DisconnectCommand::Execute(FakeComThread& thread)
{
    Reply(thread, Kind, thread.GetConnection().Close());
}

inline void ReadValueCommand::Execute(FakeComThread& thread)
{
    double value = 0.0;
    SetResult(thread.GetFakeConnection().Read(m_id, value));
    wxCommandEvent event(ValueEvent);
    event.SetInt(static_cast<int>(m_id));
    event.SetExtraLong(GetResult());
    event.SetString(wxString::FromCDouble(value));
    PostReply(&thread, event);
}

inline void ScopeCommand::Execute(FakeComThread& thread)
{
    Reply(thread, Kind, m_start ? thread.StartScope(1000, 2, false, false, false) : thread.StopScope());
}
}
