#pragma once
// What happens while a message box is open (another workstation writes, the user mends what the
// box tells of): while one of these lives, the first message asked runs `azione` before the
// scripted messages answer it. Made after the ScriptedMessages it forwards to.
#include <functional>
#include <utility>

#include "support/ScriptedMessages.h"

class DomandaConAzione final : public ui::MessageService {
public:
    DomandaConAzione(ScriptedMessages& risposte, std::function<void()> azione)
        : risposte_(risposte), azione_(std::move(azione)), prima_(ui::MessageService::installed()) {
        ui::MessageService::install(this);
    }
    ~DomandaConAzione() override { ui::MessageService::install(prima_); }
    DomandaConAzione(const DomandaConAzione&) = delete;
    DomandaConAzione& operator=(const DomandaConAzione&) = delete;

    ui::Answer message(const ui::MessageRequest& r) override {
        if (azione_) std::exchange(azione_, nullptr)();
        return risposte_.message(r);
    }
    std::optional<QString> input(const QString& p, const QString& t, const QString& d) override {
        return risposte_.input(p, t, d);
    }
    std::optional<QString> chooseFile(const ui::FileRequest& r) override { return risposte_.chooseFile(r); }
    std::optional<QString> chooseFolder(const QString& t, const QString& p) override {
        return risposte_.chooseFolder(t, p);
    }

private:
    ScriptedMessages& risposte_;
    std::function<void()> azione_;
    ui::MessageService* prima_;
};
