// Telling local drives from those that may hang: the mount table read as the kernel writes it,
// and a directory measured where the caller runs only along a path without links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/host/disk_space.h"
#include "platform/host/mount_table.h"
#include "tests/support/temp_dir.h"

namespace {

// A machine with a bit of everything, in /proc/self/mountinfo's own words.
constexpr const char* MachineMounts =
    "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
    "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "24 22 0:5 / /dev rw,nosuid - devtmpfs udev rw,size=8k\n"
    "30 22 0:40 / /mnt/nfs rw,relatime - nfs4 server:/export rw,vers=4.2\n"
    "31 30 0:41 / /mnt/nfs/scratch rw - tmpfs tmpfs rw\n"
    "32 22 0:42 / /home/ann/remote rw,nosuid,nodev - fuse.sshfs ann@host: rw,user_id=1000\n"
    "33 22 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
    "34 22 0:44 / /net rw - autofs systemd-1 rw,fd=40\n"
    "35 22 0:45 / /mnt/share rw shared:7 - cifs //srv/share rw\n"
    "36 22 8:33 / /mnt/win rw shared:8 master:2 - fuseblk /dev/sdc1 rw\n"
    "37 22 0:47 / /srv/odd rw - neverheardof none rw\n"
    "38 22 0:48 / /tmp rw,nosuid - tmpfs tmpfs rw\n"
    "39 22 8:2 /exports /home/ann/bound rw - btrfs /dev/sda2 rw\n"
    "41 22 0:50 / /var/lib/box rw - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
    "not a mount line at all\n"
    "40 22 0:49 / /mnt/cut rw\n";

struct PlaceCase {
  const char* path;
  bool local;
};

const PlaceCase PlaceCases[] = {
    {"/", true},
    {"/home/ann", true},
    {"/tmp", true},
    {"/tmp/build", true},
    {"/home/ann/bound/photos", true},  // a bind mount of a local disk
    {"/media/usb stick", true},        // a blank in the mount point
    {"/media/usb stick/photos", true},
    {"/media/usb", true},  // the directory beside the stick's, on the root disk
    {"/mnt/nfsx", true},   // a name that begins like a mount point is not under it
    {"/mnt/nfs", false},
    {"/mnt/nfs/projects", false},
    {"/mnt/nfs/scratch/x", false},  // local, but reached through the network mount
    {"/home/ann/remote/docs", false},
    {"/net/server", false},  // an automount point mounts whatever it names when looked at
    {"/mnt/share", false},
    {"/mnt/win", false},         // a disk, but through FUSE
    {"/srv/odd", false},         // a type not known here
    {"/mnt/cut", true},          // its line is cut short: not a mount the table shows
    {"/var/lib/box/etc", true},  // a container's root: layers of local directories
    {"/home/../mnt/nfs", false},
    {"/home/./ann", false},
    {"/home//ann", false},
    {"home/ann", false},
    {"", false},
};

class MountPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MountPlaceTest, LocalOnlyWhenEveryMountOnTheWayIs) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(host::LiesOnLocalMounts(host::ParseMountInfo(MachineMounts), c.path), c.local)
      << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, MountPlaceTest, ::testing::ValuesIn(PlaceCases));

TEST(MountTableTest, LinesReadAsTheKernelWritesThem) {
  std::vector<host::Mount> mounts = host::ParseMountInfo(MachineMounts);
  ASSERT_EQ(mounts.size(), 14u);
  EXPECT_EQ(mounts[0].point, "/");
  EXPECT_EQ(mounts[0].type, "ext4");
  EXPECT_EQ(mounts[6].point, "/media/usb stick");
  EXPECT_EQ(mounts[8].type, "cifs");  // after an optional field
  EXPECT_EQ(mounts[9].type, "fuseblk");
  EXPECT_EQ(mounts[12].point, "/home/ann/bound");  // the mount point, not the root inside
}

TEST(MountTableTest, NothingIsLocalWithoutTheRootsMount) {
  std::vector<host::Mount> mounts = host::ParseMountInfo("38 22 0:48 / /tmp rw - tmpfs tmpfs rw\n");
  EXPECT_TRUE(host::LiesOnLocalMounts(mounts, "/tmp/x"));
  EXPECT_FALSE(host::LiesOnLocalMounts(mounts, "/home"));
}

TEST(MountTableTest, KeptTableJudgesDirectories) {
  TempDir dir;
  std::string table = dir.File("mountinfo");
  std::ofstream(table) << MachineMounts;
  host::MountTable mounts(table);
  EXPECT_TRUE(mounts.IsLocal("/home/ann"));
  EXPECT_FALSE(mounts.IsLocal("/mnt/nfs/projects"));
  EXPECT_TRUE(mounts.IsLocal("/home/ann"));  // judged once, asked again

  host::MountTable missing(dir.File("absent"));
  EXPECT_FALSE(missing.IsLocal("/"));
}

// Measured where the caller runs only along a path without links: a link may lead under any
// mount, a hung one too.
TEST(MeasureHereTest, PlainPathsOnlyAndGoneDirectoriesSaySo) {
  TempDir dir;
  std::string real = dir.File("real");
  ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((real + "/inner").c_str(), 0755), 0);
  ASSERT_EQ(::symlink(real.c_str(), dir.File("link").c_str()), 0);

  host::DiskSpace space;
  EXPECT_EQ(host::MeasureHere(real, space), host::HereAnswer::Measured);
  EXPECT_GT(space.blocks, 0u);
  EXPECT_GT(space.blockSize, 0u);
  EXPECT_EQ(host::MeasureHere(dir.File("link"), space), host::HereAnswer::Elsewhere);
  EXPECT_EQ(host::MeasureHere(dir.File("link/inner"), space), host::HereAnswer::Elsewhere);
  EXPECT_EQ(host::MeasureHere(dir.File("absent"), space), host::HereAnswer::NotMeasured);

  // The root, which no link can stand in front of, as the default drive C: has it.
  host::DiskSpace root;
  EXPECT_EQ(host::MeasureHere("/", root), host::HereAnswer::Measured);
  EXPECT_GT(root.blocks, 0u);
  EXPECT_GT(root.blockSize, 0u);
  EXPECT_LE(root.availableBlocks, root.blocks);
}

}  // namespace
