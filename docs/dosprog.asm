; The README's DOS program: a chart of the VGA palette's hues and a line of text in mode 13h,
; until a key is pressed. Built with nasm by docs/dosbox-shot.sh.
org 100h
    mov ax, 13h
    int 10h
    mov ax, 0A000h
    mov es, ax
    xor di, di
row:
    xor bx, bx              ; column
column:
    mov ax, bx              ; hue: 24 across the screen
    mov cx, 3
    mul cx
    mov cx, 40
    div cx
    mov si, ax
    mov ax, [rowNow]        ; brightness: 3 bands down the screen
    mov cx, 3
    mul cx
    mov cx, 200
    div cx
    mov cx, 72              ; bright, medium and dark hues
    mul cx
    add ax, si
    add al, 32
    stosb
    inc bx
    cmp bx, 320
    jb column
    inc word [rowNow]
    cmp word [rowNow], 200
    jb row

    mov ah, 02h             ; the text, white, in the middle
    xor bh, bh
    mov dx, 0C05h
    int 10h
    mov si, text
print:
    lodsb
    or al, al
    jz done
    mov ah, 0Eh
    mov bx, 000Fh
    int 10h
    jmp print
done:
    xor ah, ah
    int 16h
    mov ax, 3
    int 10h
    mov ax, 4C00h
    int 21h

rowNow dw 0
text db 'A genuine DOS program, at home', 0
