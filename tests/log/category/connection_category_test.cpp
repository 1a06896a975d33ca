// The server's connection log through Qt's logging category: which rules
// turn it on, that off it leaves the listener without a callback, and that
// on it hands Qt info messages of the category.

#include "src/log/connection_category.h"
#include "tests/support/loopback_client.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace tankduel {
namespace {

// One Qt message as the handler received it, copied so it outlives the call.
struct Message {
    QtMsgType type;
    std::string category;
    std::string text;
};

// The handler may run on listener threads while the test reads messages, so both sides lock.
std::mutex messagesLock;
std::vector<Message> messages;

// A message can come without a category, which is recorded as empty.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::lock_guard lock(messagesLock);
    messages.push_back({type, context.category != nullptr ? context.category : "", text.toStdString()});
}

class ConnectionCategoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment's rules come after the program's own.
        if (qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_LOGGING_CONF"))
            GTEST_SKIP() << "logging rules set in the environment";
        // messages is global, so it is cleared for each test.
        messages.clear();
        // The previous handler is kept so TearDown can put it back.
        previous_ = qInstallMessageHandler(recordMessage);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        // Empty rules undo this test's rules for the tests after it.
        QLoggingCategory::setFilterRules({});
    }

    TcpServer listener;

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(ConnectionCategoryTest, OnlyRulesThatEnableItsInfoMessagesTurnItOn) {
    // "*.info=true" turns the log on, while debug or warning rules alone do not. In the last case
    // the later rule overrides the earlier one.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"tankduel.connections=true", true},
        {"tankduel.connections.info=true", true},
        {"*.info=true", true},
        {"tankduel.connections.debug=true", false},
        {"tankduel.connections.warning=true", false},
        {"tankduel.connections=true\ntankduel.connections.info=false", false},
    };
    for (const auto& [rules, on] : cases) {
        SCOPED_TRACE(rules);
        // The rules are set before the log is built on the server.
        QLoggingCategory::setFilterRules(QString::fromUtf8(rules));
        // A fresh server per case, so a callback from an earlier case cannot remain.
        TcpServer server;
        {
            // The log lives only in this scope, so each case builds and drops its own.
            ConnectionCategoryLog log(server);
            EXPECT_EQ(log.enabled(), on);
            // Off: exactly the listener without a log.
            EXPECT_EQ(static_cast<bool>(server.OnConnectionEnd), on);
        }
    }
    // Nothing is written before the listener's line.
    std::lock_guard lock(messagesLock);
    // The log must not write anything of its category merely by being built.
    for (const Message& message : messages)
        EXPECT_NE(message.category, "tankduel.connections") << message.text;
}

TEST_F(ConnectionCategoryTest, WritesInfoMessagesOfTheCategory) {
    QLoggingCategory::setFilterRules(QStringLiteral("tankduel.connections.info=true"));
    // Port 0 lets the system choose a free port.
    listener.DefaultPort = 0;
    // One readLn on a stream that ends without data gives the "client closed" end with all counts
    // 0.
    listener.OnExecute = [](ConnectionContext& context) { context.lineReader().readLn(); };
    std::string listening;
    {
        ConnectionCategoryLog log(listener);
        // Activated before listening is logged, so the bound ports are known.
        listener.setActive(true);
        log.listening(listener, {u'.', "C", true});
        const std::string port = std::to_string(listener.boundPort(AF_INET));
        listening = "listening on 0.0.0.0:" + port;
        if (listener.boundPort(AF_INET6) != 0)
            listening += ", [::]:" + port;
        testing::LoopbackClient client(listener.boundPort(AF_INET));
        ASSERT_TRUE(client.connected());
        // No bytes are sent: the write side is simply ended.
        client.shutdownWrite();
        ASSERT_TRUE(client.waitForServerClose());
        // Stopped while the log still exists, so the end message is written through it.
        listener.setActive(false);
    }
    std::lock_guard lock(messagesLock);
    // Exactly two messages: the listening line and this one connection's end.
    ASSERT_EQ(messages.size(), 2u);
    for (const Message& message : messages) {
        EXPECT_EQ(message.type, QtInfoMsg);
        EXPECT_EQ(message.category, "tankduel.connections");
    }
    EXPECT_EQ(messages[0].text, listening + "; decimal symbol '.' (fallback)");
    // Searched rather than compared, since the message begins with the client's peer.
    EXPECT_NE(messages[1].text.find(": ended: client closed; 0 applied, 0 ignored, 0 hits"), std::string::npos)
        << messages[1].text;
}

} // namespace
} // namespace tankduel
