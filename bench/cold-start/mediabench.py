"""What the cold-start and download benchmarks share: the media fixture (300 pictures and
100 sounds spread over the five kinds of content), the content folder the development server
serves, the cache folder as the app keeps it, and running the app while reading its log."""

import concurrent.futures
import datetime
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import threading
import time
import urllib.parse

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("ZAVIKOM_BUILD_DIR", os.path.join(ROOT, "build"))
APP = os.path.join(BUILD, "bin", "zavikom")
SERVER = os.path.join(BUILD, "bin", "zavikom-content-server")
FIXTURE = os.path.join(BUILD, "bench", "bench-media-fixture")
DECODE = os.path.join(BUILD, "bench", "bench-media-decode")

PICTURE_SIDE = 512
# The five kinds and how many records each has. Pictures: 19 game previews, 40 lifehacks with
# a cover and a thumbnail, 20 exercises with a cover and four photos, 100 mats with a picture,
# one background: 300. Sounds: one per mat, 100.
GAMES, LIFEHACKS, EXERCISES, PHOTOS_PER_EXERCISE, MATS = 19, 40, 20, 4, 100
KINDS = ("games", "lifehacks", "exercises", "mats", "background")
FINISHED = ("Finished Games", "Finished Lifehacks", "Finished exercises", "Finished Mats", "Finished background")
ENGLISH = 10


def build(targets):
    subprocess.run(["cmake", "--build", BUILD, "--target", *targets], check=True, stdout=subprocess.DEVNULL)


def median(values):
    return statistics.median(values)


def load_average():
    """The machine's load, printed beside the figures: other work on the cores shows in both
    the app's figure and the floor, but not always alike."""
    return "load average %.1f on %d cores" % (os.getloadavg()[0], os.cpu_count() or 0)


class Layout:
    """The records of the five lists and the media they point to, in the order the download
    run meets them: media[kind] is a list of (server path, format, version)."""

    def __init__(self):
        self.media = {kind: [] for kind in KINDS}
        self._pictures = 0
        self.games, self.lifehacks, self.exercises, self.mats = [], [], [], []
        file_id = 1000

        def version(n):
            return "2024-%02d-%02dT09:%02d:33.000000Z" % (1 + n % 12, 1 + n % 28, n % 60)

        def picture(kind, folder, stem, ver):
            # Every other picture is a JPEG.
            ext = "png" if self._pictures % 2 == 0 else "jpg"
            self._pictures += 1
            path = "%s/%s.%s" % (folder, stem, ext)
            self.media[kind].append((path, ext, ver))
            return path

        def ref(path, owner):
            nonlocal file_id
            file_id += 1
            return {"id": file_id, "path": path, "pivot": {"lifehack_id": str(owner), "file_id": str(file_id)}}

        for n in range(1, GAMES + 1):
            ver = version(n)
            path = picture("games", "images/games", "game-%02d" % n, ver)
            self.games.append({"id": n, "ru_name": "Игра %d" % n, "created_at": "2024-01-20T10:00:00.000000Z",
                               "updated_at": ver, "is_active": True, "preview": [ref(path, n)]})
        for n in range(1, LIFEHACKS + 1):
            ver, lid = version(100 + n), str(100 + n)
            cover = picture("lifehacks", "images/lifehacks/icons", "tip-%02d-icon" % n, ver)
            thumb = picture("lifehacks", "images/lifehacks/thumbnails", "tip-%02d-thumbnail" % n, ver)
            video = ref("videos/lifehacks/tip-%02d.mp4" % n, lid)
            video["id"] = str(video["id"])
            video["thumbnail"] = thumb
            self.lifehacks.append({"id": lid, "name": "Tip number %d for the mat" % n, "cover": [ref(cover, lid)],
                                   "video": [video], "version": 1.0, "created_at": "2024-04-01T12:11:00.000000Z",
                                   "updated_at": ver})
        for n in range(1, EXERCISES + 1):
            ver, eid = version(200 + n), 200 + n
            cover = picture("exercises", "images/exercises/covers", "exercise-%02d-cover" % n, ver)
            photos = [picture("exercises", "images/exercises/photos", "exercise-%02d-%d" % (n, k), ver)
                      for k in range(1, PHOTOS_PER_EXERCISE + 1)]
            self.exercises.append({"id": eid, "name": "Exercise %d" % n, "cover": [ref(cover, eid)],
                                   "images": [ref(p, eid) for p in photos],
                                   "description": "Step along the mat slowly, then a little faster. " * 3,
                                   "need": "two mats", "created_at": "2024-04-05T15:21:00.000000Z", "updated_at": ver})
        for n in range(1, MATS + 1):
            ver, mid = version(300 + n), 300 + n
            image = picture("mats", "images/mats", "mat-%03d" % n, ver)
            sound = "audio/mats/en/mat-%03d.ogg" % n
            self.media["mats"].append((sound, "ogg", ver))
            self.mats.append({"id": mid, "name": "Mat %d" % n, "description": "A soft mat with little bumps. " * 3,
                              "weight": 300 + n, "created_at": "2024-03-03T11:41:00.000000Z", "updated_at": ver,
                              "images": [ref(image, mid)], "audio": [ref(sound, mid)]})
        ver = version(999)
        bg = picture("background", "images/background", "meadow", ver)
        self.background = {"id": 1, "file_id": 302, "created_at": "2024-02-02T08:00:00.000000Z", "updated_at": ver,
                           "image": ref(bg, 1)}

    def all_media(self):
        return [item for kind in KINDS for item in self.media[kind]]

    def lists(self):
        """The API documents by route, as the content folder holds them."""
        return {
            "languages": [{"id": 1, "code": "en", "name": "English"}, {"id": 2, "code": "ru", "name": "Русский"}],
            "game": self.games,
            "background-image": self.background,
            "en/lifehack": self.lifehacks,
            "en/exercise": self.exercises,
            "en/carpet": self.mats,
        }

    def model(self):
        return {"Games": self.games, "Exercises": self.exercises, "Lifehacks": self.lifehacks, "Mats": self.mats,
                "Background": self.background}


def _make_sound(path, n):
    # A short chirp with a little noise, different for every mat.
    expr = "0.4*sin(2*PI*(%d+%d*t)*t)*exp(-1.5*t)+0.05*(random(%d)-0.5)" % (220 + 7 * n, 40 + n % 30, n)
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-f", "lavfi",
                    "-i", "aevalsrc=%s:s=44100:d=1" % expr, "-ac", "1", "-c:a", "libvorbis", "-q:a", "4", "-y", path],
                   check=True)


def make_content(layout, content):
    """The content folder of the development server: api/<route>.json and storage/<path>."""
    for route, doc in layout.lists().items():
        file = os.path.join(content, "api", route + ".json")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1)
    manifest = os.path.join(content, "pictures.txt")
    sounds = []
    with open(manifest, "w", encoding="utf-8") as f:
        for path, fmt, _ in layout.all_media():
            full = os.path.join(content, "storage", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            if fmt == "ogg":
                sounds.append(full)
            else:
                f.write("%s %s\n" % (fmt, full))
    subprocess.run([FIXTURE, manifest], check=True)
    os.remove(manifest)
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        list(pool.map(_make_sound, sounds, range(len(sounds))))


def media_files(layout, content):
    return [os.path.join(content, "storage", path) for path, _, _ in layout.all_media()]


def write_list(paths, file):
    with open(file, "w", encoding="utf-8") as f:
        f.writelines(p + "\n" for p in paths)


def write_prefs(data):
    """The preference store with the language chosen, so the app starts without its language
    screen (the engine's table: key, kind 0 for an integer, value)."""
    os.makedirs(data, exist_ok=True)
    db = sqlite3.connect(os.path.join(data, "preferences.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")
    db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('CurrentLanguage', 0, ?)", (ENGLISH,))
    db.commit()
    db.close()


def compact(doc):
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":"))


def make_cache(layout, content, data):
    """The data folder as the app leaves it after downloading everything: every media file
    under its file name in storage/, fileMap.json listing them with their versions, the English
    model, and the preferences. The map lists the files kind by kind in the order the download
    run meets them, so the mats' pictures and sounds alternate as they would after a real run."""
    storage = os.path.join(data, "storage")
    os.makedirs(storage, exist_ok=True)
    file_map = {}
    for path, _, ver in layout.all_media():
        name = path.rsplit("/", 1)[-1]
        shutil.copyfile(os.path.join(content, "storage", path), os.path.join(storage, name))
        file_map[name] = ver
    with open(os.path.join(storage, "fileMap.json"), "w", encoding="utf-8") as f:
        f.write(compact({"FileMap": file_map}))
    with open(os.path.join(storage, "en_model.json"), "w", encoding="utf-8") as f:
        f.write(compact(layout.model()))
    write_prefs(data)
    return file_map


class Run:
    """One run of the app: the times of its log lines relative to the process start."""

    def __init__(self, start, lines, maxrss_kib, hwm_kib, code):
        self.start, self.lines, self.maxrss_kib, self.hwm_kib, self.code = start, lines, maxrss_kib, hwm_kib, code

    def first(self, text):
        for t, _, line in self.lines:
            if text in line:
                return t - self.start
        return None

    def line(self, text):
        """The time of the first line that is exactly `text`."""
        for t, _, line in self.lines:
            if line == text:
                return t - self.start
        return None

    def last(self, texts):
        """The time of the latest of the first lines that are exactly each of `texts`."""
        times = [self.line(t) for t in texts]
        return None if None in times else max(times)

    def errors(self):
        return [line for _, level, line in self.lines if level == "error"]


def _parse_log(file, start):
    """(wall time, level, text) of each line. The log stamps lines with the local time of day
    in milliseconds ("[12:00:00.123] [info] text"); the day is the start's."""
    day = datetime.datetime.fromtimestamp(start).replace(hour=0, minute=0, second=0, microsecond=0).timestamp()
    lines = []
    with open(file, encoding="utf-8", errors="replace") as f:
        for raw in f:
            if not (raw.startswith("[") and raw[13:16] == "] ["):
                # A message of several lines.
                if lines:
                    t, level, text = lines[-1]
                    lines[-1] = (t, level, text + "\n" + raw.rstrip("\n"))
                continue
            h, m, s = raw[1:13].split(":")
            stamp = day + int(h) * 3600 + int(m) * 60 + float(s)
            if stamp < start - 43200:
                stamp += 86400  # past midnight
            level, _, text = raw[15:].partition("] ")
            lines.append((stamp, level.lstrip("["), text.rstrip("\n")))
    return lines


def run_app(data, server, script_lines, log_file, timeout=180):
    """Runs the app headless on `data` with `script_lines`. The start is taken just before the
    process is made; the log's time stamps (milliseconds, wall clock) give the rest. The peak
    memory is the kernel's high-water mark of the process (VmHWM while it runs; ru_maxrss, the
    same figure, when it has ended)."""
    script = log_file + ".script"
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(script_lines) + "\n")
    if os.path.exists(log_file):
        os.remove(log_file)
    cmd = [APP, "--headless", "--data-dir", data, "--server", server, "--script", script, "--log-file", log_file]
    start = time.time()
    proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    hwm = [0]
    done = threading.Event()

    def watch():
        status = "/proc/%d/status" % proc.pid
        while not done.wait(0.02):
            try:
                with open(status) as f:
                    for line in f:
                        if line.startswith("VmHWM:"):
                            hwm[0] = max(hwm[0], int(line.split()[1]))
            except OSError:
                return

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    deadline = time.time() + timeout
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        if time.time() > deadline:
            proc.kill()
            pid, status, usage = os.wait4(proc.pid, 0)
            break
        time.sleep(0.005)
    proc.returncode = os.waitstatus_to_exitcode(status)
    done.set()
    watcher.join()
    return Run(start, _parse_log(log_file, start), usage.ru_maxrss, hwm[0], proc.returncode)


def decode_floor(list_file):
    out = subprocess.run([DECODE, list_file], check=True, capture_output=True, text=True).stdout
    lines = out.strip().splitlines()
    return float(lines[-1].split()[1]), lines[0]


def url_path(path):
    return urllib.parse.quote(path, safe="/")
