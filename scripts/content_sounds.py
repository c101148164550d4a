"""The generated sounds (WAV) under content/sounds: 16-bit PCM mono built from sines, noise, filters and
envelopes, each at the peak the game's mix gives it. Written by make-content.py; standard library only, fixed
random seeds, so every run writes the same bytes.
"""
import math
import random
import struct
import wave

# =====================================================================================
# Sounds: 16-bit PCM mono at 22050 Hz, built from sines, noise, filters and envelopes.
# =====================================================================================

RATE = 22050
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def envelope(n, attack=0.002, decay=None, release=0.005):
    """Gain per sample: linear rise over attack (s), optional exponential fall with time
    constant decay (s), and a linear fade to exactly zero over the last release (s)."""
    a, r = max(1, samples(attack)), max(1, samples(release))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-i / (RATE * decay))
        if i >= n - r:
            g *= (n - 1 - i) / r
        out.append(g)
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(xs, cutoff, circular=False):
    """One-pole low-pass, cutoff in Hz. circular=True runs the filter round the buffer twice
    so its end flows into its start, which keeps filtered noise seamless in a loop."""
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if circular:
        for x in xs:
            y += k * (x - y)
    out = []
    for x in xs:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(xs, cutoff):
    return [x - l for x, l in zip(xs, lowpass(xs, cutoff))]


def bandpass(xs, freq, q):
    """Resonant band-pass biquad (0 dB at the centre frequency, Hz)."""
    w0 = TAU * freq / RATE
    alpha = math.sin(w0) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in xs:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mix_into(buf, start, xs, gain=1.0, wrap=False):
    """Add xs into buf from sample start; wrap=True folds the overhang back to the start."""
    n = len(buf)
    for i, x in enumerate(xs):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += x * gain


def wav_bytes_to(path, xs, peak):
    """Write xs normalised so its largest magnitude is peak (0..1 of full scale)."""
    top = max(abs(x) for x in xs) or 1.0
    scale = 32767.0 * peak / top
    data = struct.pack('<%dh' % len(xs), *(int(round(x * scale)) for x in xs))
    with wave.open(str(path), 'wb') as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data)


def ping(freq, seconds, decay, harmonics=(1.0,)):
    """Decaying tone: harmonics are the amplitudes of partials 1, 2, 3..."""
    n = samples(seconds)
    env = envelope(n, 0.001, decay, 0.004)
    return [env[i] * sum(a * math.sin(TAU * freq * (k + 1) * i / RATE) for k, a in enumerate(harmonics))
            for i in range(n)]


def snd_click():
    rng = random.Random(101)
    n = samples(0.05)
    tone = ping(1800, 0.05, 0.006, (0.6, 0.0, 0.25))
    tick = [x * math.exp(-i / (RATE * 0.0015)) for i, x in enumerate(highpass(noise(rng, n), 1500))]
    env = envelope(n, 0.0003, None, 0.005)
    return [(t + 0.5 * k) * e for t, k, e in zip(tone, tick, env)], 0.7


def snd_coin():
    partials = (1.0, 0.0, 0.3, 0.0, 0.12)  # odd partials: a soft square, arcade-like
    low, high = ping(987.77, 0.09, 0.05, partials), ping(1318.51, 0.17, 0.07, partials)  # B5, E6
    second = samples(0.08)
    out = [0.0] * (second + len(high))
    mix_into(out, 0, low)
    mix_into(out, second, high)
    return out, 0.6


def snd_pickup():
    n = samples(0.15)
    env = envelope(n, 0.004, 0.08, 0.01)
    out, phase = [], 0.0
    for i in range(n):
        phase += TAU * 520.0 * 3.0 ** (i / n) / RATE   # glides up over an octave and a half
        out.append(env[i] * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out, 0.6


def snd_typewriter():
    rng = random.Random(202)
    n = samples(0.03)
    clack = highpass(noise(rng, n), 2000)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(clack[i] * math.exp(-t / 0.003)
                   + 0.5 * math.sin(TAU * 2400 * t) * math.exp(-t / 0.004)
                   + 0.7 * math.sin(TAU * 170 * t) * math.exp(-t / 0.008))
    env = envelope(n, 0.0003, None, 0.004)
    return [x * e for x, e in zip(out, env)], 0.6


def snd_crash():
    rng = random.Random(303)
    n = samples(1.0)
    raw = noise(rng, n)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 500.0 + 6000.0 * math.exp(-t / 0.12)  # the burst darkens as it dies
        y += (1.0 - math.exp(-TAU * cutoff / RATE)) * (raw[i] - y)
        thump = math.sin(TAU * (40.0 * t + 30.0 * 0.08 * (1 - math.exp(-t / 0.08)))) * math.exp(-t / 0.12)
        clang = sum(a * math.sin(TAU * f * t) for f, a in ((523, 0.2), (1187, 0.14), (1733, 0.1)))
        out.append(y * 1.6 * math.exp(-t / 0.22) + thump + clang * math.exp(-t / 0.3))
    for _ in range(14):  # bits of debris landing
        start = rng.uniform(0.05, 0.7)
        mix_into(out, samples(start), ping(rng.uniform(1500, 4000), 0.06, 0.012), 0.35 * (1.0 - start))
    env = envelope(n, 0.001, None, 0.03)
    return [x * e for x, e in zip(out, env)], 0.85


def snd_engine_loop():
    # Exactly one second, and every part repeats a whole number of times per second
    # (45 Hz firing, 3 Hz wobble, 22 Hz throb, noise filtered round the loop).
    rng = random.Random(404)
    n = RATE
    rumble = lowpass(noise(rng, n), 260, circular=True)
    parts = (1.0, 0.6, 0.45, 0.3, 0.2, 0.12)
    out = []
    for i in range(n):
        t = i / RATE
        phase = TAU * 45.0 * t + 0.6 * math.sin(TAU * 3.0 * t)
        tone = sum(a * math.sin((k + 1) * phase + k) for k, a in enumerate(parts))
        throb = 0.75 + 0.25 * math.sin(TAU * 22.0 * t)
        out.append(math.tanh(1.5 * (tone * 0.5 + rumble[i] * 2.5) * throb))
    return out, 0.6


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def pluck(freq, seconds=1.2):
    n = samples(seconds)
    w = TAU * freq / RATE
    return [min(1.0, i / 90.0) * math.exp(-i / (RATE * 0.4))
            * (math.sin(w * i) + 0.35 * math.exp(-i / (RATE * 0.15)) * math.sin(2 * w * i) + 0.1 * math.sin(3 * w * i))
            for i in range(n)]


def pad(freq, hold, release=0.6):
    n = samples(hold + release)
    h, a, r = samples(hold), samples(0.4), samples(release)
    w1, w2 = TAU * freq * 0.9985 / RATE, TAU * freq * 1.0015 / RATE  # slight detune for warmth
    out = []
    for i in range(n):
        g = min(1.0, i / a) * (1.0 if i < h else max(0.0, 1.0 - (i - h) / r))
        out.append(g * (math.sin(w1 * i) + math.sin(w2 * i)))
    return out


def snd_music_loop():
    # Four bars at 120 bpm (8 s): C, Am, F, G. Every note is mixed round the loop, so tails
    # that run past the end come back in at the start and the seam cannot be heard.
    rng = random.Random(505)
    bar, eighth = 2.0, 0.25
    n = samples(4 * bar)
    out = [0.0] * n
    chords = ((48, 60, 64, 67), (45, 57, 60, 64), (41, 53, 57, 60), (43, 55, 59, 62))
    arp = (0, 1, 2, 3, 4, 3, 2, 1)
    for b, (root, c1, c2, c3) in enumerate(chords):
        t0 = b * bar
        tones = (c1 + 12, c2 + 12, c3 + 12, c1 + 24, c2 + 24)
        for step, k in enumerate(arp):
            mix_into(out, samples(t0 + step * eighth), pluck(note_freq(tones[k])), 0.22, wrap=True)
        for m in (c1, c2, c3):
            mix_into(out, samples(t0), pad(note_freq(m), bar), 0.05, wrap=True)
        for half in (0.0, bar / 2):
            mix_into(out, samples(t0 + half), ping(note_freq(root), 1.0, 0.5, (1.0, 0.3)), 0.35, wrap=True)
    for step in range(int(4 * bar / eighth)):  # soft shaker, leaning on the off-beats
        shake = highpass(noise(rng, samples(0.05)), 5000)
        shake = [x * math.exp(-i / (RATE * 0.012)) for i, x in enumerate(shake)]
        mix_into(out, samples(step * eighth), shake, 0.06 if step % 2 else 0.03, wrap=True)
    return out, 0.7


def snd_roar():
    rng = random.Random(606)
    n = samples(1.2)
    breath = noise(rng, n)
    src, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 55.0 + 40.0 * math.exp(-((t - 0.25) / 0.3) ** 2) + 3.0 * math.sin(TAU * 6.0 * t)
        phase += freq / RATE
        saw = 2.0 * (phase - math.floor(phase)) - 1.0
        sub = math.sin(math.pi * phase)  # an octave below: makes the beast sound big
        growl = 0.65 + 0.35 * math.sin(TAU * 26.0 * t + 2.0 * math.sin(TAU * 3.0 * t))
        src.append((0.7 * saw + 0.5 * sub + 0.4 * breath[i]) * growl)
    throat = [a + 0.6 * b + 0.8 * c for a, b, c in
              zip(bandpass(src, 320, 2.5), bandpass(src, 750, 3.0), lowpass(src, 180))]
    env = envelope(n, 0.12, None, 0.45)
    return [math.tanh(2.0 * x) * e for x, e in zip(throat, env)], 0.85


def snd_brake():
    # Tyres scrubbing: a squeal that wavers and falls in pitch over band-passed hiss, fading as the car stops.
    rng = random.Random(707)
    n = samples(0.9)
    hiss = bandpass(noise(rng, n), 1800, 1.5)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += (2300.0 - 500.0 * t + 60.0 * math.sin(TAU * 9.0 * t)) / RATE
        squeal = math.sin(TAU * phase) + 0.3 * math.sin(TAU * 2.0 * phase)
        out.append((0.55 * squeal + 1.4 * hiss[i]) * math.exp(-t / 0.5))
    env = envelope(n, 0.02, None, 0.12)
    return [math.tanh(1.4 * x) * e for x, e in zip(out, env)], 0.6


def snd_loot_spawn():
    # A quick rising sparkle as loot appears: three bell pings a fifth and an octave apart.
    out = [0.0] * samples(0.32)
    for k, (freq, start) in enumerate(((1046.5, 0.0), (1568.0, 0.07), (2093.0, 0.14))):
        mix_into(out, samples(start), ping(freq, 0.18, 0.05, (1.0, 0.0, 0.2)), 0.7 - 0.15 * k)
    return out, 0.5


def snd_loot_idle_loop():
    # Exactly one second of soft shimmer: 880 and 1320 Hz beating at 2 Hz and 3 Hz, whole cycles per second.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        shimmer = 0.6 + 0.4 * math.sin(TAU * 2.0 * t)
        out.append(shimmer * (math.sin(TAU * 880.0 * t) + 0.5 * math.sin(TAU * 1320.0 * t) * math.sin(TAU * 3.0 * t)))
    return out, 0.15


# The mix: each sound's peak (0..1 of full scale) chosen for its loudness (RMS) beside the music, which the
# menu plays at 0.6 (RMS about 0.1) and which goes on into the levels. The generators' own peaks made a level
# about four times as loud as the menu and clipped it: a level's eight loot pieces start their spawn sound and
# then their idle loop in step, so their waves add up whole, and the roar and the engine alone were as loud as
# the music at full scale.
MIX_PEAKS = {
    'loot_idle_loop.wav': 0.02,  # eight in step at 0.8 volume: RMS about 0.04 together
    'loot_spawn.wav': 0.06,      # eight at once at a level's start: RMS about 0.12 together
    'coin.wav': 0.5, 'pickup.wav': 0.5, 'brake.wav': 0.45,
    'roar.wav': 0.35,            # RMS about 0.15
    'engine_loop.wav': 0.25,     # RMS about 0.12 at full throttle, a quarter of it standing
    'crash.wav': 0.55,           # with the music's peak, still short of full scale
}


def mixed_peak(name, peak):
    """The peak a sound is written at: the mix's, where it has one."""
    return MIX_PEAKS.get(name, peak)


SOUNDS = {
    'brake.wav': snd_brake, 'click.wav': snd_click, 'coin.wav': snd_coin, 'crash.wav': snd_crash,
    'engine_loop.wav': snd_engine_loop, 'music_loop.wav': snd_music_loop, 'roar.wav': snd_roar,
    'pickup.wav': snd_pickup, 'typewriter.wav': snd_typewriter,
    'loot_spawn.wav': snd_loot_spawn, 'loot_idle_loop.wav': snd_loot_idle_loop,
}

SOUNDS_README = f"""# Sounds

Generated sound effects and loops (WAV, 16-bit PCM mono, {RATE} Hz); engine_loop.wav, music_loop.wav and loot_idle_loop.wav loop seamlessly.
Do not edit by hand: `python3 scripts/make-content.py` remakes every file here, byte for byte.
"""


def write_sounds(root):
    """Every sound and the folder's README under root/sounds."""
    sounds = root / 'sounds'
    sounds.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        xs, peak = make()
        wav_bytes_to(sounds / name, xs, mixed_peak(name, peak))
    (sounds / 'README.md').write_text(SOUNDS_README)
    return sounds
