// The test reading program as a kernel without file rules (Landlock) runs
// it: a system call filter that answers, for each of the file rules' calls,
// that the kernel has no such call, then the test reading program beside
// this one, with this process's descriptors, arguments and environment. A
// filter stays with the process across the start of a program, and the
// reader's own filters, stacked on it, cannot allow what it refuses.

#include <seccomp.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

int main(int, char** argv)
{
    char self[4096];
    ssize_t const length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 126;
    std::string path(self, std::size_t(length));
    path = path.substr(0, path.rfind('/') + 1) + "quorvel_test_reader";
    scmp_filter_ctx const filter = seccomp_init(SCMP_ACT_ALLOW);
    int status = filter ? 0 : -ENOMEM;
    for (char const* const call : {"landlock_create_ruleset", "landlock_add_rule", "landlock_restrict_self"}) {
        int const number = seccomp_syscall_resolve_name(call);
        if (status == 0 && number != __NR_SCMP_ERROR)
            status = seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), number, 0);
    }
    if (status == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        status = -errno;
    if (status == 0)
        status = seccomp_load(filter);
    if (filter)
        seccomp_release(filter);
    if (status != 0) {
        std::fprintf(stderr, "reader_without_file_rules: the filter could not be installed (%d)\n", status);
        return 126;
    }
    ::execv(path.c_str(), argv);
    std::perror(path.c_str());
    return 127;
}
