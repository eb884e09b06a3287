#pragma once
// What the tests of the polling threads share: the reports a thread made, waited for by
// condition (never by the clock), and a database that answers from a script.

#include "erp/sql/mssqlConnection.h"
#include "erp/threadBase.h"

#include <QStringList>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

// The reports of one thread, in the order made.
class ThreadReports {
public:
    TviewerThreadReport Callback() {
        return [this](const TviewerThreadState& state) {
            {
                std::lock_guard guard(mutex_);
                states_.push_back(state);
            }
            arrived_.notify_all();
        };
    }
    // The count-th report (from 1); waits for it. The bound only keeps a broken thread from
    // hanging the test program.
    TviewerThreadState WaitFor(size_t count) {
        std::unique_lock guard(mutex_);
        const bool arrived = arrived_.wait_for(guard, std::chrono::seconds(30),
                                               [&] { return states_.size() >= count; });
        EXPECT_TRUE(arrived) << "report " << count << " did not come";
        return arrived ? states_[count - 1] : TviewerThreadState{};
    }
    size_t Count() {
        std::lock_guard guard(mutex_);
        return states_.size();
    }
    // Forgets the reports made, for a thread that starts afresh.
    void Clear() {
        std::lock_guard guard(mutex_);
        states_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<TviewerThreadState> states_;
};

// A database whose queries answer from a function; it keeps every statement sent.
class ScriptedDatabase final : public TSqlConnector {
public:
    using Answer = std::function<std::unique_ptr<TSqlRows>(const QString& sql)>;
    explicit ScriptedDatabase(Answer answer) : answer_(std::move(answer)) {}

    std::unique_ptr<TSqlConnection> Connect(const TOdbcLogin&) override {
        if (unreachable)
            throw ESqlError("Der Server antwortet nicht.", true);
        return std::make_unique<Connection>(*this);
    }
    QStringList Statements() {
        std::lock_guard guard(mutex_);
        return statements_;
    }

    bool unreachable = false;

private:
    class Connection final : public TSqlConnection {
    public:
        explicit Connection(ScriptedDatabase& database) : database_(database) {}
        std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams&) override {
            {
                std::lock_guard guard(database_.mutex_);
                database_.statements_.append(sql);
            }
            return database_.answer_(sql);
        }
        void Execute(const QString&, const TSqlParams&) override {}
        void ExecuteBatch(const QString&, std::span<const TSqlParams>) override {}
        void BeginTransaction() override {}
        void Commit() override {}
        void Rollback() override {}

    private:
        ScriptedDatabase& database_;
    };

    Answer answer_;
    std::mutex mutex_;
    QStringList statements_;
};
