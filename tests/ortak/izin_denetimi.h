// While one lives, the calling thread is held to file modes as any user is: root's overrides of
// read, write and search rights leave its effective set, and come back when it ends. Tests run as
// root on the test machine, where a folder of mode 0500 would otherwise take every write. The set
// is the thread's own, so other threads of the test process keep theirs.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace nuvelo::test {

class IzinDenetimi
{
public:
    IzinDenetimi()
    {
        if (::syscall(SYS_capget, &baslik_, once_) != 0)
            return;
        __user_cap_data_struct yeni[2] = {once_[0], once_[1]};
        for (const int hak : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            yeni[hak / 32].effective &= ~(1u << (hak % 32));
        degisti_ = ::syscall(SYS_capset, &baslik_, yeni) == 0;
    }
    ~IzinDenetimi()
    {
        if (degisti_)
            ::syscall(SYS_capset, &baslik_, once_);
    }
    IzinDenetimi(const IzinDenetimi&) = delete;
    IzinDenetimi& operator=(const IzinDenetimi&) = delete;

private:
    __user_cap_header_struct baslik_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct once_[2]{};
    bool degisti_ = false;
};

} // namespace nuvelo::test
