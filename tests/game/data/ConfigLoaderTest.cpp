/*
 * Tests how the network and common configurations are loaded from the assets folder and how their
 * values are chosen. A loader reads its asset when its instance is created, so a test must set the
 * assets root and the environment before it calls Instance. The server switch and the platform are
 * looked at later, on each call, so changing them affects a loader that already exists.
 */
#include "support/LogCapture.h"

#include "data/CommonConfigLoader.h"
#include "data/NetworkConfigLoader.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace game {
namespace {

// An assets folder holding only the given network configuration.
class NetworkAssets {
public:
    // Builds the folder, writes the file and only then makes it the assets root, so a loader
    // created afterwards finds a complete configuration.
    explicit NetworkAssets(const std::string& json) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-assets-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it gets a writable string.
        dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir / "Config");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a loader reads it.
        std::ofstream(dir / "Config" / "NetworkConfig.json") << json;
        engine::Assets::SetRoot(dir);
    }
    ~NetworkAssets() { std::filesystem::remove_all(dir); }

private:
    std::filesystem::path dir;
};

TEST(NetworkConfigLoader, ShippedAssetUsesProductionAddresses) {
    NetworkConfigLoader& loader = NetworkConfigLoader::Instance();
    EXPECT_TRUE(loader.IsProductServer());
    EXPECT_EQ(loader.GetServerDomain(), loader.ProServerDomain());
    EXPECT_EQ(loader.GetBackUpServerDomain(), loader.BackUpServerDomain());
    EXPECT_EQ(loader.ApplicationId(), "pop-arena");
    EXPECT_EQ(loader.SecretKey(), "") << "the shipped asset carries no secret";
    loader.SetIsProductServer(false);
    EXPECT_EQ(loader.GetServerDomain(), loader.DevSerDomain());
    // With the switch off, the list of backups in use shrinks to the development address alone.
    EXPECT_EQ(loader.GetBackUpServerDomain(), std::vector<std::string>{loader.DevSerDomain()});
    EXPECT_FALSE(loader.BackUpServerDomain().empty()) << "the backups do not follow the switch";
}

TEST(NetworkConfigLoader, ReadsEveryFieldAndTheSecretFromTheEnvironment) {
    NetworkAssets assets(R"({"DevServerDomain":"http://dev","ProServerDomain":"https://pro",
        "ProServerDomainBackUp":[],"MaxConnectionPerServer":255,"RequestTimeout":30,"ConnectionTimeout":7,
        "ApplicationId":"app","SecretKey":""})");
    setenv(NetworkConfig::SecretKeyVariable, "s3cret", 1);
    NetworkConfigLoader& loader = NetworkConfigLoader::Instance();
    // Removing the variable before the secret is read shows that the loader took its value at
    // creation.
    unsetenv(NetworkConfig::SecretKeyVariable);
    EXPECT_EQ(loader.SecretKey(), "s3cret");
    EXPECT_EQ(loader.MaxConnectionPerServer(), 255);
    EXPECT_EQ(loader.RequestTimeout(), 30);
    EXPECT_EQ(loader.ConnectionTimeout(), 7);
    EXPECT_TRUE(loader.GetBackUpServerDomain().empty());
}

TEST(NetworkConfigLoader, RejectsAFieldOfTheWrongKind) {
    // The limit 255 loads in the test above, while 256 is refused.
    NetworkAssets assets(R"({"MaxConnectionPerServer":256})");
    EXPECT_THROW(NetworkConfigLoader::Instance(), engine::FormatError);
}

TEST(NetworkConfigLoader, MissingAssetLogsAndFailsAtEveryAttempt) {
    const auto empty = std::filesystem::temp_directory_path() / "pop-no-assets";
    std::filesystem::create_directories(empty);
    engine::Assets::SetRoot(empty);
    testsupport::LogCapture log;
    EXPECT_THROW(NetworkConfigLoader::Instance(), engine::NullReferenceError);
    // A failed load is not remembered: the second call tries again and logs again, hence two equal
    // messages below.
    EXPECT_THROW(NetworkConfigLoader::Instance(), engine::NullReferenceError);
    // The message asks, in Chinese, for the configuration to be created. It is counted before the
    // common loader runs, so only the two network attempts are included.
    EXPECT_EQ(log.Messages(engine::LogType::Error), (std::vector<std::string>(2, "请创建相关的配置信息")));
    EXPECT_THROW(CommonConfigLoader::Instance(), engine::NullReferenceError);
}

TEST(CommonConfigLoader, ChoosesThePlatformsIds) {
    CommonConfigLoader& loader = CommonConfigLoader::Instance();
    EXPECT_EQ(loader.UmengId(), "") << "neither Android nor iOS";
    EXPECT_EQ(loader.TopOnId(), "");
    EXPECT_EQ(loader.TopOnKey(), "");
    // The loader is the same object as before, so the ids must be chosen on each call and not once
    // at creation.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(loader.UmengId(), loader.configModel.UmengAndroidId);
    EXPECT_EQ(loader.TopOnKey(), loader.configModel.TopOnAndroidKey);
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(loader.TopOnId(), loader.configModel.TopOnIosId);
    // The platform is shared by the process, so the override must not outlive the test.
    engine::Application::Reset();
}

} // namespace
} // namespace game
