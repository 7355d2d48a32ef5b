#pragma once
// While the guard lives, the calling thread is held to files' permissions as a user without
// rights is: the test may run as root, who reads and writes anywhere, so root's power to
// override permissions is set aside until the guard goes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermessiDiUtente {
public:
    PermessiDiUtente() {
        if (::syscall(SYS_capget, &intestazione_, prima_) != 0) return;
        __user_cap_data_struct senza[2] = {prima_[0], prima_[1]};
        senza[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ridotti_ = ::syscall(SYS_capset, &intestazione_, senza) == 0;
    }
    ~PermessiDiUtente() {
        if (ridotti_) ::syscall(SYS_capset, &intestazione_, prima_);
    }
    PermessiDiUtente(const PermessiDiUtente&) = delete;
    PermessiDiUtente& operator=(const PermessiDiUtente&) = delete;

private:
    __user_cap_header_struct intestazione_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct prima_[2] = {};
    bool ridotti_ = false;
};
