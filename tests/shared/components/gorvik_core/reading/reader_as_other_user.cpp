// The test reading program as a user that runs nothing else runs it, for
// the bound of a read's threads: the system holds every thread of a user's
// to one limit, which it does not apply to the system's own user (root).
// Started by that user, it takes another's identity (nobody's) first; by
// any other, it is that user's. Then, with this process's descriptors,
// arguments and environment, the test reading program beside this one
// (with the confinement off when built so).

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int, char** argv)
{
    char self[4096];
    ssize_t const length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 126;
    std::string path(self, std::size_t(length));
#ifdef QV_TEST_READER_UNCONFINED
    path = path.substr(0, path.rfind('/') + 1) + "quorvel_test_reader_unconfined";
#else
    path = path.substr(0, path.rfind('/') + 1) + "quorvel_test_reader";
#endif
    constexpr uid_t nobody = 65534;
    if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
        std::perror("reader_as_other_user: another user's identity");
        return 126;
    }
    ::execv(path.c_str(), argv);
    std::perror(path.c_str());
    return 127;
}
