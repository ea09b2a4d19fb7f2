#pragma once

#include <appengine/solvenor/operation_delegate.h>
#include <gorvik_core/bitvector.h>
#include <main/management_app.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <list>
#include <vector>

// The application object with the operations only a mode supplies, made with
// a temporary home and XDG folders so that nothing of the user's is touched.
class TestManagementApp : public ManagementApp
{
public:
    TestManagementApp()
        : ManagementApp(argc(), argv())
    {
    }

    void exportProject(QString const&) override {}
    void deleteProjects(std::list<QString> const&) override {}
    void initialiseFixtureLibrary() override {}
    bool shutdownPrivate(bool) override { return true; }
    bool backupOldProject(QString const&, QString const&) override { return false; }
    void reloadPanelFirmwareInternal(bitvector const&) override {}
    void getIvraParameterData(void (*)(QByteArray const&)) override {}
    void applyParameterDataToModules(QByteArray const&) override {}
    Solvenor::OperationDelegate& solvenorOperationDelegate() override { return m_profiles; }

    using ManagementApp::showCriticalBox;

    // Errors reach whatever records the captioned messages, instead of a
    // modal box; their captions are kept to tell them from information.
    void handleErrorMessage(QString const& caption, QString const& text) override
    {
        errorCaptions << caption;
        handleCaptionedMessage(caption, text);
    }
    // The box the program shows for an error.
    void showErrorBox(QString const& caption, QString const& text) { ManagementApp::handleErrorMessage(caption, text); }

    QStringList errorCaptions;

private:
    // These tests reach no profiles.
    class NoProfiles : public Solvenor::OperationDelegate
    {
    public:
        Solvenor::Models::AvailableProfiles* profilesModel() override { return nullptr; }
        quint32 selectedPanelsKey() const override { return 0xFFFFFFFFu; }
        bitvector getSelectedPanels() const override { return bitvector(); }
        bool addProfile(QString const&) override { return false; }
        bool removeProfile(Solvenor::CachedProfile const&) override { return false; }
        void uploadProfile(bitvector const&, Solvenor::CachedProfile const&) override {}
    };

    NoProfiles m_profiles;

    static int& argc()
    {
        static int count = 1;
        return count;
    }
    static char** argv()
    {
        static char name[] = "appcore_tests";
        static char* values[] = {name, nullptr};
        return values;
    }
};

// Points HOME and the XDG folders at a fresh temporary folder for a test's
// lifetime and restores them after.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        for (char const* name : names()) {
            m_saved.push_back(qgetenv(name));
            qputenv(name, (m_dir.path() + QLatin1Char('/') + QLatin1String(name)).toLocal8Bit());
        }
    }
    ~TemporaryHome()
    {
        int index = 0;
        for (char const* name : names())
            qputenv(name, m_saved[index++]);
    }
    TemporaryHome(TemporaryHome const&) = delete;
    TemporaryHome& operator=(TemporaryHome const&) = delete;

private:
    static std::list<char const*> names()
    {
        return {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    }
    QTemporaryDir m_dir;
    std::vector<QByteArray> m_saved;
};
