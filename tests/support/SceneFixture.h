#pragma once

#include "PanelFixture.h"
#include "model/ScenePanel.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <initializer_list>

// A started panel and scenes saved from states set up by clicking its buttons, read back from
// the settings file as a person with an SQLite shell would.
class SceneFixture : public PanelFixture {
protected:
    static constexpr int kNameColumn = 0;
    static constexpr int kPositionColumn = 1;
    static constexpr int kMonitorColumn = 2;

    ButtonControl& sourceButton(VideoDisplay display, VideoSource source) const {
        return panel->video().sourceButton(display, source);
    }

    // Clicks the buttons, then saves what the panel holds under the name.
    void saveScene(const QString& name, std::initializer_list<ButtonControl*> clicks) {
        for (ButtonControl* button : clicks)
            button->click();
        ASSERT_TRUE(panel->scenes().saveCurrentAs(name)) << name.toStdString();
    }

    // A value outside its set in the stored scene, as a hand-edited file may hold; the panel
    // reads its scenes again.
    void damageScene(const QString& name) {
        editSettings(
            {QStringLiteral("UPDATE Scenes SET Monitor = '9' WHERE Name = '%1'").arg(name)});
        panel->scenes().reload();
    }

    // The stored scenes, each row's values, in the operator's order.
    QList<QStringList> storedScenes() const {
        QList<QStringList> scenes = rows(QStringLiteral("Scenes"));
        std::sort(scenes.begin(), scenes.end(), [](const QStringList& a, const QStringList& b) {
            return a.at(kPositionColumn).toInt() < b.at(kPositionColumn).toInt();
        });
        return scenes;
    }
    QStringList storedNames() const {
        QStringList names;
        for (const QStringList& scene : storedScenes())
            names << scene.at(kNameColumn);
        return names;
    }
    // Monitor, Projector, Zone A and Zone B of the stored scene, as "1 5 1 1".
    QString storedDisplays(const QString& name) const {
        for (const QStringList& scene : storedScenes()) {
            if (scene.at(kNameColumn) == name)
                return scene.mid(kMonitorColumn, 4).join(QLatin1Char(' '));
        }
        return QStringLiteral("(no scene %1)").arg(name);
    }

    QMenu* scenesMenu() const { return widget<QMenu>(QStringLiteral("MenuBar1/ScenesMenu")); }
};
