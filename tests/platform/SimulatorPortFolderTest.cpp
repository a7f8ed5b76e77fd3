#include "platform/SimulatorPortFolder.h"

#include "Printing.h"
#include "ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

// Where the panel and the simulator meet, chosen from the environment both of them see.
namespace {

// A folder laid out as a session's: a runtime folder `run` of the user's own (with a file in
// it) and a temporary-files folder `tmp`.
class SimulatorPortFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(
            QDir(root.path()).mkdir("run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(QDir(root.path()).mkdir("tmp"));
        QFile file(root.filePath("run/file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        environment.set("TMPDIR", root.filePath("tmp"));
    }

    QString at(const QString& path) const {
        return QString(path)
            .replace("{root}", root.path())
            .replace("{uid}", QString::number(::geteuid()));
    }

    QTemporaryDir root;
    ScopedEnvironment environment;
};

TEST_F(SimulatorPortFolderTest, TheRuntimeFolderWhenItIsTheUsersOwnElseAFolderOfTheUsersInTmp) {
    const QString inTmp = "{root}/tmp/kelvane-ports-{uid}";
    const struct {
        const char* what;
        std::optional<QString> runtime; // nothing: XDG_RUNTIME_DIR unset
        QString expected;
    } cases[] = {
        {"the user's runtime folder", "{root}/run", "{root}/run/kelvane-ports"},
        {"no runtime folder", std::nullopt, inTmp},
        {"an empty runtime folder name", "", inTmp},
        {"a runtime folder that does not exist", "{root}/gone", inTmp},
        {"a runtime folder that is a file", "{root}/run/file", inTmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.runtime)
            environment.set("XDG_RUNTIME_DIR", at(*c.runtime));
        else
            environment.unset("XDG_RUNTIME_DIR");
        EXPECT_EQ(SimulatorPortFolder::path(), at(c.expected));
    }
}

// A runtime folder inherited from another user (su without a login) is not the user's own.
TEST_F(SimulatorPortFolderTest, AnotherUsersRuntimeFolderIsPassedOver) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(::chown(QFile::encodeName(root.filePath("run")).constData(), 65534, 65534), 0);
    environment.set("XDG_RUNTIME_DIR", root.filePath("run"));

    EXPECT_EQ(SimulatorPortFolder::path(), at("{root}/tmp/kelvane-ports-{uid}"));
}

} // namespace
