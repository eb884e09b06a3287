#pragma once
// The sound file that announces new operating data, played without waiting for its end.

#include <QString>
#include <QStringList>
#include <functional>

class TviewerProcessStarter;

class TviewerSoundFilePlayer {
public:
    virtual ~TviewerSoundFilePlayer() = default;
    // Starts playing the file (named as the settings write it; a relative name lies in the
    // program's folder); empty when it plays, else why it does not.
    virtual QString Play(const QString& fileName) = 0;
};

// Plays through the first sound player of the system found on the search path (paplay of
// PulseAudio and PipeWire, then aplay of ALSA), started through the program's process starter
// with the file as its one argument: no shell reads the name.
class TviewerExternalSoundPlayer final : public TviewerSoundFilePlayer {
public:
    // The full path of a program on the search path, empty when there is none.
    using TFindProgram = std::function<QString(const QString& name)>;

    explicit TviewerExternalSoundPlayer(TviewerProcessStarter& processes,
                                        TFindProgram findProgram = nullptr);
    QString Play(const QString& fileName) override;

    // The players looked for, in this order.
    static const QStringList& PlayerNames();

private:
    TviewerProcessStarter& processes_;
    TFindProgram findProgram_;
};
